/*
 * Holds three lists of named entries, for floats, colours and operations, and finds an entry by a
 * linear search on its name. A component fills the lists through the Expose calls; other code can
 * then find that component with WithFloat, WithColor or WithOperation and read, write or call by
 * name. An unknown name is reported by false or an empty optional, and a write that changes a
 * value requests a redraw.
 */
#include "engine/animation/Animatable.h"

#include <algorithm>

#include "engine/core/Redraw.h"
#include "engine/objects/GameObject.h"

namespace {
// A template, so that const and non-const lists both work; a missing name gives the list's end.
template <class List>
auto Named(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.name == name; });
}

// The cast gives null for a component without the Animatable mixin, which is skipped. Order
// matters: of two components exposing the same name, the earlier in the object's list wins.
template <class Has>
Animatable* FirstWith(const GameObject& object, Has has) {
    for (const auto& c : object.allComponents())
        if (auto* a = dynamic_cast<Animatable*>(c.get()); a && has(*a)) return a;
    return nullptr;
}
}

// True means that the name exists, not that the value changed.
bool Animatable::SetAnimatedFloat(std::string_view name, float value) {
    auto it = Named(floats, name);
    if (it == floats.end()) return false;
    // An exposed value may be drawn: a change asks for a frame, the same value does not.
    if (it->get() == value) return true;
    it->set(value);
    Redraw::Request();
    return true;
}

std::optional<float> Animatable::AnimatedFloat(std::string_view name) const {
    auto it = Named(floats, name);
    if (it == floats.end()) return std::nullopt;
    return it->get();
}

bool Animatable::SetAnimatedColor(std::string_view name, Color value) {
    auto it = Named(colors, name);
    if (it == colors.end()) return false;
    if (it->get() == value) return true;
    it->set(value);
    Redraw::Request();
    return true;
}

std::optional<Color> Animatable::AnimatedColor(std::string_view name) const {
    auto it = Named(colors, name);
    if (it == colors.end()) return std::nullopt;
    return it->get();
}

bool Animatable::CallOperation(std::string_view name) {
    auto it = Named(operations, name);
    if (it == operations.end()) return false;
    // A copy: the operation may expose or replace operations while it runs.
    auto call = it->call;
    call();
    return true;
}

bool Animatable::HasFloat(std::string_view name) const { return Named(floats, name) != floats.end(); }
bool Animatable::HasColor(std::string_view name) const { return Named(colors, name) != colors.end(); }
bool Animatable::HasOperation(std::string_view name) const { return Named(operations, name) != operations.end(); }

Animatable* Animatable::WithFloat(const GameObject& object, std::string_view name) {
    return FirstWith(object, [&](const Animatable& a) { return a.HasFloat(name); });
}
Animatable* Animatable::WithColor(const GameObject& object, std::string_view name) {
    return FirstWith(object, [&](const Animatable& a) { return a.HasColor(name); });
}
Animatable* Animatable::WithOperation(const GameObject& object, std::string_view name) {
    return FirstWith(object, [&](const Animatable& a) { return a.HasOperation(name); });
}

// Exposing a name again replaces the old entry, which keeps names unique within a list; the same
// name may still stand in another list.
void Animatable::ExposeFloat(std::string name, std::function<float()> get, std::function<void(float)> set) {
    auto it = Named(floats, name);
    if (it != floats.end()) floats.erase(it);
    floats.push_back({std::move(name), std::move(get), std::move(set)});
}

// The closures hold a reference to field, so it must live as long as the entry. In a copy of the
// component they would still reach the original's field.
void Animatable::ExposeFloat(std::string name, float& field) {
    ExposeFloat(std::move(name), [&field] { return field; }, [&field](float v) { field = v; });
}

void Animatable::ExposeColor(std::string name, std::function<Color()> get, std::function<void(Color)> set) {
    auto it = Named(colors, name);
    if (it != colors.end()) colors.erase(it);
    colors.push_back({std::move(name), std::move(get), std::move(set)});
}

void Animatable::ExposeColor(std::string name, Color& field) {
    ExposeColor(std::move(name), [&field] { return field; }, [&field](Color c) { field = c; });
}

// Replacing an operation destroys the stored function, possibly the one now being called, which is
// why CallOperation runs a copy.
void Animatable::ExposeOperation(std::string name, std::function<void()> operation) {
    auto it = Named(operations, name);
    if (it != operations.end()) operations.erase(it);
    operations.push_back({std::move(name), std::move(operation)});
}
