#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/ReferenceView.h"
#include "engine/render/RenderView.h"
#include "engine/render/TextAnchor.h"

struct DrawOp;
struct SDL_Renderer;
struct Sprite;

// One frame being drawn into one SDL renderer: pictures and text in screen pixels, clipped to the
// screen and to whatever clip is pushed on top of it.
class DrawContext {
public:
    // With `record`, nothing is drawn: each drawing call is added to it instead, to be run later.
    DrawContext(SDL_Renderer* target, const RenderView& view, std::vector<DrawOp>* record = nullptr);

    const RenderView& view() const { return frameView; }
    SDL_Renderer* target() const { return renderer; }

    // `box` is the sprite's rectangle before turning; it turns by `degrees` clockwise on screen
    // about `centre` (pixels from the box's top left). Mirrored on an axis whose flip is set.
    void DrawSprite(const Sprite& sprite, ReferenceView::Area box, float degrees, Vector2 centre, bool flipX, bool flipY,
                    Color color);
    // Text at a pixel size, placed in `box` as `anchor` says; wrapped to the box's width when
    // `wrap` is set. A box of no size places the text against its point.
    void DrawText(std::string_view utf8, float pixelSize, ReferenceView::Area box, TextAnchor anchor, Color color, bool wrap);
    void Fill(ReferenceView::Area box, Color color);
    // An opaque fill under everything else: left out when the first picture drawn is an opaque
    // one that covers it (a full-screen backdrop), so the screen is not written twice.
    void FillUnder(ReferenceView::Area box, Color color);
    // Draws that fill now if nothing has hidden it (the end of a frame).
    void FlushUnder();
    // Whether that fill still waits to be drawn.
    bool underPending() const { return pendingUnder; }
    // Records again calls this same drawing recorded in an earlier frame, leaving the fill under
    // everything as they left it.
    void RecordAgain(std::vector<DrawOp>::const_iterator begin, std::vector<DrawOp>::const_iterator end, bool underAfter);

    void PushClip(ReferenceView::Area box);
    void PopClip();
    // False when a box (not turned) is wholly outside the current clip.
    bool Visible(ReferenceView::Area box) const;

private:
    void ApplyClip();
    void Emit(DrawOp& op);

    SDL_Renderer* renderer;
    std::vector<DrawOp>* recording = nullptr;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    bool softwareTarget = false;
    RenderView frameView;
    std::vector<ReferenceView::Area> clips;
    bool pendingUnder = false;
    ReferenceView::Area underBox;
    Color underColor;
};
