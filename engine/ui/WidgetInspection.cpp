/*
 * Hooks widgets, sprites and text meshes into the automation inspector through callbacks that add
 * fields to an object's JSON, find its rectangle on screen and report its button. The callbacks
 * keep nothing between calls: each looks up the components of the object it is handed. A locator
 * answers std::nullopt for an object without the component it knows.
 */
#include "engine/ui/WidgetInspection.h"

#include "engine/automation/Inspector.h"
#include "engine/objects/GameObject.h"
#include "engine/render/RenderView.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
ScreenRect FromArea(const ReferenceView::Area& a) { return {a.x, a.y, a.width, a.height}; }
}

void RegisterWidgetInspection() {
    // The flag turns a second call into a no-op, so no callback is added twice.
    static bool registered = false;
    if (registered) return;
    registered = true;

    Inspector::AddDescriber([](GameObject& object, Inspector::Json& into) {
        // A Text wins over a TextMesh on the same object; with neither, no "text" field is
        // written.
        if (auto* t = object.GetComponent<Text>())
            into["text"] = t->text();
        else if (auto* m = object.GetComponent<TextMesh>())
            into["text"] = m->text();
        const Sprite* sprite = nullptr;
        if (auto* r = object.GetComponent<SpriteRenderer>()) sprite = r->sprite();
        // The Image is asked only when the SpriteRenderer gave no sprite.
        if (auto* i = object.GetComponent<Image>(); i && !sprite) sprite = i->sprite();
        if (sprite) into["sprite"] = sprite->name;
    });
    Inspector::AddLocator([](GameObject& object) -> std::optional<ScreenRect> {
        auto* rt = object.GetComponent<RectTransform>();
        if (!rt) return std::nullopt;
        Canvas::Roots();  // places the canvases where the camera has them now
        return FromArea(rt->ScreenRect(RenderView::Current()));
    });
    Inspector::AddLocator([](GameObject& object) -> std::optional<ScreenRect> {
        auto* r = object.GetComponent<SpriteRenderer>();
        // Without a sprite there is no size to place, and the dereference below needs one.
        if (!r || !r->sprite()) return std::nullopt;
        const Sprite& s = *r->sprite();
        Vector3 scale = object.transform().lossyScale();
        auto place = RenderView::Current().Place(object.transform().position(),
                                                 {s.size().x * scale.x, s.size().y * scale.y}, s.pivot, 0);
        return FromArea(place.box);
    });
    Inspector::SetButtonReader([](GameObject& object) {
        Inspector::ButtonInfo info;
        if (auto* b = object.GetComponent<Button>()) info = {true, b->action(), b->interactable()};
        return info;
    });
}
