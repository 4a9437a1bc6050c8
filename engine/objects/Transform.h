#pragma once

#include <string_view>

#include "engine/core/Vector.h"

class GameObject;

// Position, rotation (Euler degrees; 2D turns about z) and scale of an object, relative to its
// parent. World values are derived through the parents on demand.
class Transform {
public:
    explicit Transform(GameObject& object) : owner(object) {}

    GameObject& gameObject() const { return owner; }

    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 v);
    Vector3 position() const;
    void SetPosition(Vector3 world);

    Vector3 localEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees);

    Vector3 localScale() const { return scale; }
    void SetLocalScale(Vector3 v);
    Vector3 lossyScale() const;

    Transform* parent() const;
    // Moves this object under `newParent` (null: to the scene's roots). With worldPositionStays the
    // object keeps its world position, rotation and scale; otherwise it keeps its local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view name) const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    GameObject& owner;
    Vector3 localPos;
    Vector3 localEuler;
    Vector3 scale = Vector3::one();
};
