#include "engine/ui/ReachScreenEdges.h"

#include "engine/objects/GameObject.h"
#include "engine/render/ReferenceView.h"
#include "engine/render/RenderView.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

void ReachScreenEdges::Fit() {
    auto* rect = GetComponent<RectTransform>();
    GameObject* parent = gameObject().parent();
    auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!rect || !parentRect) return;
    ReferenceView::Area box = parentRect->ScreenRect(RenderView::Current());
    float k = ReferenceView::scale();
    float l = left ? box.x / k : 0, t = top ? box.y / k : 0;
    float r = right ? (float(Screen::width()) - box.x - box.width) / k : 0;
    float b = bottom ? (float(Screen::height()) - box.y - box.height) / k : 0;
    // Canvas pixels run up: the widget's centre moves right by half of what it gains on the
    // right over the left, and up by half of what it gains above over below.
    Vector2 size{l + r, t + b}, at{(r - l) * 0.5f, (t - b) * 0.5f};
    if (rect->anchorMin().x == 0 && rect->anchorMin().y == 0 && rect->anchorMax().x == 1 && rect->anchorMax().y == 1 &&
        rect->sizeDelta().x == size.x && rect->sizeDelta().y == size.y && rect->anchoredPosition().x == at.x &&
        rect->anchoredPosition().y == at.y)
        return;
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
}
