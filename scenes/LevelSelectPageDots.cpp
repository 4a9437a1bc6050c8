/*
 * Each frame turns the scroll position into a page index, which lights one dot and sets the
 * caption's level range.
 */
#include "LevelSelectPageDots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Catalogue.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {
const Color LIT{1, 0.86f, 0.3f, 1};
const Color UNLIT{1, 1, 1, 0.7f};
}

void LevelSelectPageDots::Update() {
    if (!scroll || dots.empty()) return;
    const int last = int(dots.size()) - 1;
    // With five dots, 0.6 gives 2.4 and so page 2, captioned 49-72 at 24 levels a page; positions
    // outside 0..1 stay on an end page.
    const int page = std::clamp(int(std::lround(scroll->horizontalNormalizedPosition() * float(last))), 0, last);
    for (int i = 0; i <= last; ++i)
        if (dots[std::size_t(i)]) dots[std::size_t(i)]->SetColor(i == page ? LIT : UNLIT);
    if (caption)
        caption->SetText(Catalogue::Format(Catalogue::Text("LEVELS {0}-{1}"), {std::to_string(page * levelsPerPage + 1),
                                                                            std::to_string((page + 1) * levelsPerPage)}));
}
