#include "MeshAnimationAdapter.h"

#include "engine/render/TextMesh.h"

MeshAnimationAdapter::MeshAnimationAdapter() { ExposeColor("color", color); }

// The animation starts from the colour the layout gave the mesh.
void MeshAnimationAdapter::Start() {
    textMesh = GetComponent<TextMesh>();
    if (textMesh) color = textMesh->color();
}

void MeshAnimationAdapter::Update() { DoUpdate(); }

void MeshAnimationAdapter::DoUpdate() {
    if (textMesh && textMesh->color() != color) textMesh->SetColor(color);
}
