#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// An event a layout binds to the game's operations. Every listener carries the name of the
// operation it calls, so the console can tell what a button does even when a lambda does it.
template <class... Args>
class WidgetEvent {
public:
    void AddListener(std::string operation, std::function<void(Args...)> call) {
        listeners.push_back({std::move(operation), std::move(call)});
    }
    void RemoveAllListeners() { listeners.clear(); }
    int listenerCount() const { return int(listeners.size()); }
    // The operations in binding order.
    std::vector<std::string> operations() const {
        std::vector<std::string> names;
        for (const auto& l : listeners) names.push_back(l.operation);
        return names;
    }
    // A listener may bind or unbind others; this call runs the ones bound when it began.
    void Invoke(Args... args) const {
        auto snapshot = listeners;
        for (const auto& l : snapshot)
            if (l.call) l.call(args...);
    }

private:
    struct Listener {
        std::string operation;
        std::function<void(Args...)> call;
    };
    std::vector<Listener> listeners;
};
