/*
 * Steps through a list of pictures and keeps the words, the page count and the arrow buttons
 * matched to the current page.
 */
#include "menus/Tutorial.h"

#include <algorithm>
#include <string>

#include "engine/core/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void Tutorial::Next() {
    // The inner max keeps the upper bound from falling to -1 on an empty list, which std::clamp
    // does not allow. With 5 pages, Next on index 4 stays there.
    i = std::clamp(i + 1, 0, std::max(0, int(sprites.size()) - 1));
    SetImage();
}

void Tutorial::Back() {
    i = std::clamp(i - 1, 0, std::max(0, int(sprites.size()) - 1));
    SetImage();
}

void Tutorial::SetImage() {
    if (sprites.empty()) {
        Log::Warning("The tutorial has no pages to show");
        return;
    }
    if (i < 0 || i >= int(sprites.size())) {
        Log::Warning("The tutorial has no page " + std::to_string(i + 1) + ": the picture stays");
        return;
    }
    if (image) image->SetSprite(sprites[std::size_t(i)]);
    ShowPageControls();
}

// The index is not reset, so the tutorial reopens on the page where it was closed.
void Tutorial::OnEnable() { ShowPageControls(); }

void Tutorial::ShowPageControls() {
    const int pages = int(sprites.size());
    if (pages == 0 || i < 0 || i >= pages) return;
    // Turns off the words of every other page; a page with no entry of its own shows none.
    for (std::size_t p = 0; p < pageWords.size(); ++p)
        if (pageWords[p]) pageWords[p]->SetActive(int(p) == i);
    if (pageCount) pageCount->SetText(Catalogue::Format(Catalogue::Text("{0} / {1}"), {std::to_string(i + 1), std::to_string(pages)}));
    // The first page has no way back and the last no way on; a single page shows neither button.
    if (backButton) backButton->SetActive(i > 0);
    if (nextButton) nextButton->SetActive(i < pages - 1);
}

void Tutorial::Close() { gameObject().SetActive(false); }
