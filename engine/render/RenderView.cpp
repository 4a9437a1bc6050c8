/*
 * Builds a frame's view from a camera and a screen size. The reference area sets scale and centre,
 * while `area` spans the whole screen; without a camera, eye and background keep their defaults.
 */
#include "engine/render/RenderView.h"

#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

RenderView RenderView::Of(const Camera* camera, int screenWidth, int screenHeight) {
    RenderView v;
    Screen::Insets i = Screen::safeInsets();
    ReferenceView::Area reference = ReferenceView::ReferenceFor(
        screenWidth, screenHeight, {float(i.left), float(i.top), float(i.right), float(i.bottom)});
    v.area = {0, 0, float(screenWidth), float(screenHeight)};
    v.centre = {reference.x + reference.width * 0.5f, reference.y + reference.height * 0.5f};
    float size = camera ? camera->orthographicSize : 5.0f;
    // orthographicSize is half the visible height: 5 over 800 pixels gives 10 / 800 = 0.0125 units
    // a pixel.
    v.unitsPerPixel = 2 * size / reference.height;
    if (camera) {
        v.eye = camera->transform().position();
        v.background = camera->backgroundColor;
    }
    return v;
}

RenderView RenderView::Current() { return Of(Camera::main(), Screen::width(), Screen::height()); }
