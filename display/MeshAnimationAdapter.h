#pragma once

#include "engine/animation/Animatable.h"
#include "engine/core/Color.h"
#include "engine/objects/Component.h"

class TextMesh;

// Lets a clip animate a 3D text's colour: clips drive `color` (exposed as "color"), and every frame
// it is copied into the text mesh on the same object.
class MeshAnimationAdapter : public Component, public Animatable {
public:
    MeshAnimationAdapter();

    Color color = Color::white();

    // Copies `color` into the mesh when they differ; nothing without a mesh.
    void DoUpdate();

protected:
    void Start() override;
    void Update() override;

private:
    TextMesh* textMesh = nullptr;
};
