/*
 * Lays the tutorial's words over its page pictures. Pages holds the labels as a table in the units
 * of the art, and Build scales them to the size at which the page widget is shown. Each page
 * number gets a group as large as the widget, and its labels become children of that group, so a
 * whole page of words can be switched with one SetActive.
 */
#include "TutorialTexts.h"

#include <string>

#include "LayoutWidgets.h"
#include "engine/core/Catalogue.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using W = LayoutWidgets;

namespace {
// The page art's size; the labels are placed in its units.
constexpr float ART_WIDTH = 360, ART_HEIGHT = 440;
const Color TITLE{0.298f, 0.114f, 0.584f, 1};
const Color BODY{0.118f, 0.106f, 0.294f, 1};
const Color ACCENT{0.427f, 0.157f, 0.851f, 1};

// One label of the table; its position is measured from the top left with y growing downwards,
// which Build turns into an offset from the centre.
struct Words {
    int page;
    std::string text;
    float x, y;           // the box's centre, in the art's units from its top left
    float width, height;  // the box, in the art's units
    float size;
    Color colour;
    TextAnchor anchor = TextAnchor::MiddleCenter;
};

// The table is made anew at each call, so the texts are looked up in the language in use at that
// moment.
std::vector<Words> Pages() {
    using C = Catalogue;
    return {
        {0, C::Text("Link them up!"), 180, 42, 330, 44, 30, TITLE},
        {0, C::Text("Drag across 3 or more\nof one colour, then let go."), 180, 382, 330, 52, 17, BODY},
        {0, C::Text("Drag back to undo a link."), 180, 421, 330, 22, 14, ACCENT},
        {1, C::Text("Specials"), 180, 42, 330, 44, 30, TITLE},
        {1, C::Text("Bomb"), 99, 242, 156, 24, 17, BODY},
        {1, C::Text("clears the square\naround it"), 99, 276, 156, 40, 13, BODY},
        {1, C::Text("Blitz"), 261, 242, 156, 24, 17, BODY},
        {1, C::Text("clears its row\nor its column"), 261, 276, 156, 40, 13, BODY},
        {1, C::Text("Link them in a chain of their\ncolour, and they set each other off!"), 180, 402, 340, 52, 16, BODY},
        {2, C::Text("Meet the goals"), 180, 42, 330, 44, 30, TITLE},
        {2, C::Text("Chain a shovel with\ncrystals of its colour"), 252, 111, 204, 46, 15, BODY, TextAnchor::MiddleLeft},
        {2, C::Text("Bring the eggs down\nto the bottom"), 252, 191, 204, 46, 15, BODY, TextAnchor::MiddleLeft},
        {2, C::Text("Pop pieces beside\nthe ice to crack it"), 252, 271, 204, 46, 15, BODY, TextAnchor::MiddleLeft},
        {2, C::Text("Collect colours\nor reach the score"), 252, 342, 204, 44, 15, BODY, TextAnchor::MiddleLeft},
        {2, C::Text("Win before the moves\nor the time run out!"), 180, 407, 340, 48, 16, ACCENT},
    };
}
}

std::vector<GameObject*> TutorialTexts::Build(GameObject* page) {
    const Vector2 shown = page->GetComponent<RectTransform>()->size();
    // The two axes scale separately, so the boxes stay on the art even where the widget stretches
    // it.
    const float sx = shown.x / ART_WIDTH, sy = shown.y / ART_HEIGHT;
    std::vector<GameObject*> groups;
    for (const Words& words : Pages()) {
        // Creates groups up to the label's page, so the index below is valid; a page number
        // without labels would still get an empty group. The size is 1 just after the first group
        // is added, which leaves that one active and the later ones hidden.
        while (int(groups.size()) <= words.page) {
            groups.push_back(W::Centred(page, "Words" + std::to_string(groups.size() + 1), {0, 0}, shown));
            groups.back()->SetActive(groups.size() == 1);
        }
        // Moves the origin from the top left to the centre and flips y: a box at (180, 42) ends up
        // at (0, 178) when the scale is 1.
        GameObject* box = W::Centred(groups[std::size_t(words.page)], "Text",
                                     {(words.x - ART_WIDTH / 2) * sx, (ART_HEIGHT / 2 - words.y) * sy},
                                     {words.width * sx, words.height * sy});
        // The font size follows the height and is rounded to the nearest whole number: 17 at a
        // scale of 1.5 is 25.5 and becomes 26.
        W::AddLabel(box, words.text, int(words.size * sy + 0.5f), words.colour, words.anchor);
    }
    return groups;
}
