#include "engine/render/RenderView.h"

#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

RenderView RenderView::Of(const Camera* camera, int screenWidth, int screenHeight) {
    RenderView v;
    v.area = Letterbox::ViewFor(screenWidth, screenHeight);
    float size = camera ? camera->orthographicSize : 5.0f;
    v.unitsPerPixel = 2 * size / v.area.height;
    if (camera) {
        v.eye = camera->transform().position();
        v.background = camera->backgroundColor;
    }
    return v;
}

RenderView RenderView::Current() { return Of(Camera::main(), Screen::width(), Screen::height()); }
