#pragma once

#include <memory>

// Base of everything a weak reference can point at. The life cell is shared with every Ref to this
// object and is cleared when the object is destroyed, so a Ref then reads as null.
class Object {
public:
    Object() : life(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *life = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Object*>& lifeCell() const { return life; }

private:
    std::shared_ptr<Object*> life;
};

// A weak reference: reads as null once its target is destroyed. Everything that may outlive its
// target (static instance fields, pool lists, captured objects) holds one of these.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : cell(target ? static_cast<const Object*>(target)->lifeCell() : nullptr) {}

    T* get() const { return cell && *cell ? static_cast<T*>(*cell) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { cell.reset(); }

private:
    std::shared_ptr<Object*> cell;
};
