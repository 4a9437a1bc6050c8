/*
 * Makes a free horizontal scroll settle on whole pages. StartDrag, DragSaver and FinishDrag follow
 * a drag; FinishDrag picks the page and sets targetPos, and Update eases the scroll towards it
 * while no drag is on. SnapToPage sets the same target and lets the view glide there, while
 * JumpToPage also moves it at once.
 */
#include "menus/LevelSelectPageControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/objects/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {
// Page p lies at normalized position p × PAGE_STEP.
constexpr float PAGE_STEP = 1.0f / float(LevelSelectPageControl::MAX_PAGE - 1);
// If there were 5 pages, the step would be 0.25 and this 4: a drag ending at 0.4 gives (0.4 +
// 0.125) * 4 = 2.1, so page 2.
constexpr float PAGES_PER_UNIT = float(LevelSelectPageControl::MAX_PAGE - 1);
}

void LevelSelectPageControl::DragSaver(Vector2 pos) { DragPosition = pos; }

void LevelSelectPageControl::StartDrag() {
    IsDragging = true;
    dragStartX = ScrollMap ? ScrollMap->horizontalNormalizedPosition() : 0;
    dragStartTime = Time::time();
}

void LevelSelectPageControl::FinishDrag() {
    // Half a page either side of a page belongs to it.
    currentPage = std::clamp(int((DragPosition.x + PAGE_STEP / 2) * PAGES_PER_UNIT), 0, MAX_PAGE - 1);
    const float now = ScrollMap ? ScrollMap->horizontalNormalizedPosition() : DragPosition.x;
    // A quick flick may end nearest the page it began on; this moves one page further in its
    // direction, but not past either end.
    if (Time::time() - dragStartTime < SWIPE_MAX_TIME && std::fabs(dragStartX - now) > SWIPE_MIN_RANGE) {
        if (dragStartX < now && currentPage <= MAX_PAGE - 2)
            ++currentPage;
        else if (dragStartX > now && currentPage >= 1)
            --currentPage;
    }
    IsDragging = false;
    targetPos = float(currentPage) * PAGE_STEP;
}

int LevelSelectPageControl::PageAt(Vector3 worldPoint) const {
    RectTransform* content = ScrollMap ? ScrollMap->content.get() : nullptr;
    if (!content) return 0;
    const RectTransform::Rect area = content->rect();
    if (area.width <= 0) return 0;
    // Measured in the content's own space, where the pages are MAX_PAGE equal slices, unlike the
    // MAX_PAGE - 1 steps of the scroll position.
    const float across = (content->transform().InverseTransformPoint(worldPoint).x - area.x) / area.width;
    // A point on the right edge gives MAX_PAGE, which the clamp brings back to the last page.
    return std::clamp(int(std::floor(across * float(MAX_PAGE))), 0, MAX_PAGE - 1);
}

void LevelSelectPageControl::SnapToPage(int page) {
    currentPage = std::clamp(page, 0, MAX_PAGE - 1);
    targetPos = float(currentPage) * PAGE_STEP;
}

void LevelSelectPageControl::JumpToPage(int page) {
    SnapToPage(page);
    if (ScrollMap) ScrollMap->SetHorizontalNormalizedPosition(targetPos);
}

void LevelSelectPageControl::Update() {
    if (IsDragging || !ScrollMap) return;
    const float position = ScrollMap->horizontalNormalizedPosition();
    if (position == targetPos) return;
    // Capped at 1 so that a long frame lands on the target instead of overshooting it.
    const float t = std::min(SNAP_RATE * Time::deltaTime(), 1.0f);
    ScrollMap->SetHorizontalNormalizedPosition(position + (targetPos - position) * t);
}
