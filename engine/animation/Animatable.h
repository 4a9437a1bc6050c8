#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

class GameObject;

// Mixed into a component that lets clips reach into it by name: floats ("volume"), colours
// ("color") and operations that clip events call ("StoreToObjectPool"). The component exposes
// them once, usually in its constructor; the getters and setters must outlive nothing but it.
class Animatable {
public:
    virtual ~Animatable() = default;

    bool SetAnimatedFloat(std::string_view name, float value);
    std::optional<float> AnimatedFloat(std::string_view name) const;
    bool SetAnimatedColor(std::string_view name, Color value);
    std::optional<Color> AnimatedColor(std::string_view name) const;
    // False when this component has no operation of that name.
    bool CallOperation(std::string_view name);

    bool HasFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    bool HasOperation(std::string_view name) const;

    // The first component of `object` that exposes the name; null when none does.
    static Animatable* WithFloat(const GameObject& object, std::string_view name);
    static Animatable* WithColor(const GameObject& object, std::string_view name);
    static Animatable* WithOperation(const GameObject& object, std::string_view name);

protected:
    void ExposeFloat(std::string name, std::function<float()> get, std::function<void(float)> set);
    void ExposeFloat(std::string name, float& field);
    void ExposeColor(std::string name, std::function<Color()> get, std::function<void(Color)> set);
    void ExposeColor(std::string name, Color& field);
    void ExposeOperation(std::string name, std::function<void()> operation);

private:
    template <class T>
    struct Exposed {
        std::string name;
        std::function<T()> get;
        std::function<void(T)> set;
    };
    struct Operation {
        std::string name;
        std::function<void()> call;
    };

    std::vector<Exposed<float>> floats;
    std::vector<Exposed<Color>> colors;
    std::vector<Operation> operations;
};
