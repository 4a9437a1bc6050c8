/*
 * Teaches new pieces and rules with cards, one at a time. Three paths lead to Show: OpenLevel
 * queues unseen cards when a level opens, LookForSpecials finds a bomb or a blitz on the board
 * during Update, and ShowAgain replays cards from the pause popup. Dismiss closes the card, then
 * takes the next from the queue or ends the run: back to the popup, or by a flag to Update, which
 * lifts the pause. fromPause tells the two kinds of run apart; cards replayed from the popup are
 * not stored as seen.
 */
#include "play/TeachingCards.h"

#include <algorithm>

#include "board/MapController.h"
#include "board/MonsterController.h"
#include "engine/animation/Animation.h"
#include "engine/core/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/GameSceneController.h"
#include "play/GameplayController.h"
#include "play/GlobalData.h"
#include "play/ReplayPlayer.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

// Gates OpenLevel and LookForSpecials; ShowAgain works even when this is false.
bool TeachingCards::Enabled = true;

namespace {
using Thing = Novelties::Thing;
// Indexed by a piece's colour number, so the order matters: Coloured("bomb_", 3) gives "bomb_red".
const char* const COLOURS[] = {"blue", "green", "purple", "red", "yellow"};
constexpr float PICTURE_SIZE = 64;
// From centre to centre, so pictures of 64 stand 6 apart.
constexpr float PICTURE_STEP = 70;
// A card that points at a piece stands clear of it, above or below the board's middle.
constexpr float CLEAR_OF_PIECE = 190;
constexpr float HAND_OFFSET_X = 0.22f;
constexpr float HAND_OFFSET_Y = -0.3f;

struct Picture {
    std::string sprite;  // empty: a gap in the board
    bool onTile;         // drawn on a board cell, as in play
};

// An index out of range is clamped rather than read past the array: -1 gives blue, 7 gives yellow.
std::string Coloured(const char* prefix, int colour) { return std::string(prefix) + COLOURS[std::clamp(colour, 0, 4)]; }

// Only the bomb and the blitz use `colour`. A list may hold at most as many entries as there are
// picture slots, as Show leaves out the rest; the longest here has five.
std::vector<Picture> PicturesOf(Thing thing, int colour) {
    switch (thing) {
    // The empty name still takes up a place in the row, so the two monsters stand 140 apart with
    // the gap between them.
    case Thing::Blocked: return {{"monster_blue", true}, {"", false}, {"monster_green", true}};
    case Thing::Water: return {{"monster_blue", true}, {"water", false}, {"monster_green", true}};
    case Thing::Ice: return {{"ice_3", false}, {"ice_2", false}, {"ice_1", false}};
    case Thing::Minerals: return {{"shovel_blue", false}, {"mineral_blue", false}};
    case Thing::Eggs: return {{"egg", false}};
    case Thing::Clock: return {{"icon_time", false}};
    case Thing::FiveColours: {
        std::vector<Picture> all;
        for (int c = 0; c < 5; ++c) all.push_back({Coloured("monster_", c), false});
        return all;
    }
    case Thing::Bomb: return {{Coloured("bomb_", colour), false}};
    case Thing::Blitz: return {{Coloured("blitz_h_", colour), false}, {Coloured("blitz_v_", colour), false}};
    }
    return {};
}

bool Seen(Thing thing) {
    // HasKey first: reading a missing key would store its default.
    const std::string key = TeachingCards::Key(thing);
    return PlayerPrefs::HasKey(key) && PlayerPrefs::GetBool(key, false);
}
}

// The stored key is built from the thing's name, so changing a name in Novelties would make its
// card show again to players who have seen it.
std::string TeachingCards::Key(Thing thing) { return ProgressKeys::CardSeen(Novelties::Name(thing)); }

std::string TeachingCards::Title(Thing thing) {
    switch (thing) {
    case Thing::Blocked: return Catalogue::Text("GAPS");
    case Thing::Water: return Catalogue::Text("WATER");
    case Thing::Ice: return Catalogue::Text("ICE");
    case Thing::Minerals: return Catalogue::Text("CRYSTALS");
    case Thing::Eggs: return Catalogue::Text("EGGS");
    case Thing::Clock: return Catalogue::Text("THE CLOCK");
    case Thing::FiveColours: return Catalogue::Text("FIVE COLOURS");
    case Thing::Bomb: return Catalogue::Text("BOMB");
    case Thing::Blitz: return Catalogue::Text("BLITZ");
    }
    return "";
}

std::string TeachingCards::Rule(Thing thing) {
    switch (thing) {
    case Thing::Blocked: return Catalogue::Text("Gaps in the board hold no pieces: link your chains around them.");
    case Thing::Water: return Catalogue::Text("Water holds no pieces: link your chains around it.");
    case Thing::Ice: return Catalogue::Text("Link chains beside an ice block: three hits break it.");
    case Thing::Minerals: return Catalogue::Text("Link a shovel with crystals of its colour to dig them out.");
    case Thing::Eggs:
        return Catalogue::Text("Eggs drop in with the new pieces: clear the way until each one reaches the bottom.");
    case Thing::Clock: return Catalogue::Text("The clock counts down while the board waits for your next chain.");
    case Thing::FiveColours: return Catalogue::Text("A fifth colour joins in: long chains of one colour get rarer.");
    case Thing::Bomb: return Catalogue::Text("Link a bomb with its colour: it clears the square around it.");
    case Thing::Blitz: return Catalogue::Text("Link a blitz with its colour: it clears its whole row or column.");
    }
    return "";
}

// The replay state is read once here, so it has to be settled before this component wakes. The
// layer starts hidden because showing() goes by its active state.
void TeachingCards::Awake() {
    gameplay = GetComponent<GameplayController>();
    map = GetComponent<MapController>();
    scene = GetComponent<GameSceneController>();
    watching = ReplayPlayer::IsWatching();
    if (Layer) Layer->SetActive(false);
    if (Pointer) Pointer->SetActive(false);
}

bool TeachingCards::showing() const { return Layer && Layer->activeSelf(); }

// Adds to the queue and opens a card only when none is up; otherwise Dismiss reaches the new ones
// in turn. With nothing unseen the queue stays empty and ShowNext does nothing.
void TeachingCards::OpenLevel() {
    if (!Enabled || watching) return;
    for (Thing thing : Novelties::BroughtBy(GlobalData::GetCurrentLevel()))
        if (!Seen(thing)) queue.push_back(thing);
    if (!showing()) ShowNext();
}

std::vector<Novelties::Thing> TeachingCards::LevelCards() const {
    std::vector<Thing> cards = Novelties::Of(GlobalData::GetCurrentLevel());
    for (Thing special : {Thing::Bomb, Thing::Blitz})
        if (Seen(special)) cards.push_back(special);
    return cards;
}

// Replaces whatever is queued. fromPause is set before ShowNext because Show reads it to choose
// the dimming and to leave the pause alone.
void TeachingCards::ShowAgain() {
    const std::vector<Thing> cards = LevelCards();
    if (cards.empty() || showing()) return;
    queue.assign(cards.begin(), cards.end());
    fromPause = true;
    if (scene && scene->PausePopup) scene->PausePopup->SetActive(false);
    ShowNext();
}

// The card leaves the queue before it shows, so an empty queue in Dismiss means that the card just
// closed was the last. The -1 stands for no piece to point at.
void TeachingCards::ShowNext() {
    if (queue.empty()) return;
    const Thing next = queue.front();
    queue.pop_front();
    Show(next, -1, -1);
}

// Fills the card for one thing and opens it. A negative row means no piece: the panel is centred
// and the hand hidden. Without a layer or a panel it returns before changing any state.
void TeachingCards::Show(Thing thing, int row, int col) {
    if (!Layer || !Panel) return;
    shown = thing;
    // Red, for a bomb or blitz card shown without a piece; a card that points at a piece takes
    // that piece's colour.
    int colour = 3;
    if (row >= 0 && map)
        if (MonsterController* piece = map->GetMonsterAtPosition(row, col)) colour = piece->ObjectColor();
    if (TitleText) TitleText->SetText(Title(thing));
    if (RuleText) RuleText->SetText(Rule(thing));
    const std::vector<Picture> pictures = PicturesOf(thing, colour);
    // Centres the row on the panel: three pictures stand at -70, 0 and 70, two at -35 and 35.
    const float first = -PICTURE_STEP * float(pictures.size() - 1) / 2;
    // Goes through every slot, not just the ones this card needs, so that pictures and tiles left
    // from a longer card are switched off.
    for (std::size_t i = 0; i < Pictures.size(); ++i) {
        Image* picture = Pictures[i];
        Image* tile = i < Tiles.size() ? Tiles[i] : nullptr;
        const bool used = i < pictures.size();
        if (tile) tile->gameObject().SetActive(used && pictures[i].onTile);
        if (!picture) continue;
        picture->gameObject().SetActive(used && !pictures[i].sprite.empty());
        if (!used) continue;
        if (!pictures[i].sprite.empty()) picture->SetSprite(SpriteAtlas::Find(pictures[i].sprite));
        const Vector2 at{first + PICTURE_STEP * float(i), 0};
        if (auto* rect = picture->gameObject().GetComponent<RectTransform>()) rect->Place({0.5f, 0.5f}, at, {PICTURE_SIZE, PICTURE_SIZE});
        if (tile)
            if (auto* rect = tile->gameObject().GetComponent<RectTransform>()) rect->Place({0.5f, 0.5f}, at, {PICTURE_SIZE, PICTURE_SIZE});
    }

    // A card about a piece on the board leaves it in view, the hand on it; the others dim the board.
    // (From the pause popup, its own dimming is still there.)
    const bool pointing = row >= 0;
    if (LayerImage) LayerImage->SetColor(pointing || fromPause ? Color{0, 0, 0, 0} : dim);
    float panelY = 0;
    if (pointing) panelY = row < MapController::MAP_HEIGHT / 2 ? -CLEAR_OF_PIECE : CLEAR_OF_PIECE;
    if (auto* rect = Panel->GetComponent<RectTransform>()) rect->Place({0.5f, 0.5f}, {0, panelY}, rect->sizeDelta());
    if (Pointer) {
        Pointer->SetActive(pointing);
        if (pointing) {
            const Vector3 centre = MapController::CellCentre(row, col);
            // The z stays as it was, which keeps the hand's depth. A cell centred at (1, 2) puts
            // it at (1.22, 1.7).
            Pointer->transform().SetLocalPosition(
                {centre.x + HAND_OFFSET_X, centre.y + HAND_OFFSET_Y, Pointer->transform().localPosition().z});
        }
    }
    // Pauses only play that is running, and pausedPlay remembers that the pause belongs to the
    // cards. A second card in a row finds play paused already and leaves the flag set, so one
    // resume after the last card is enough.
    if (!fromPause && gameplay && gameplay->isStarted && !gameplay->isPaused) {
        gameplay->isPaused = true;
        pausedPlay = true;
    }
    Layer->SetActive(true);
    if (auto* animation = Panel->GetComponent<Animation>()) animation->Play("CanvasScaleUp");
    Log::Info(std::string("Card: ") + Novelties::Name(thing) + (pointing ? " at " + MapController::CellLabel(row, col) : ""));
}

void TeachingCards::Dismiss() {
    if (!showing()) return;
    if (!fromPause) {
        // Marked when the card closes, not when it opens, so a card cut short by leaving the game
        // shows again.
        PlayerPrefs::SetBool(Key(shown), true);
        PlayerPrefs::Flush();
    }
    Layer->SetActive(false);
    if (Pointer) Pointer->SetActive(false);
    if (!queue.empty()) {
        ShowNext();
        return;
    }
    // Cards from the popup never took the pause themselves, so none is lifted here: the game stays
    // paused under the popup.
    if (fromPause) {
        fromPause = false;
        if (scene && scene->PausePopup) scene->PausePopup->SetActive(true);
        return;
    }
    resumeNextFrame = true;
}

void TeachingCards::Update() {
    if (resumeNextFrame) {
        resumeNextFrame = false;
        // Only a pause the cards took is lifted; one set elsewhere stays. The return below also
        // keeps LookForSpecials from opening another card in the same update.
        if (pausedPlay && gameplay) gameplay->isPaused = false;
        pausedPlay = false;
        return;
    }
    if (showing()) {
        if (Input::GetKeyDown(KeyCode::Escape)) Dismiss();
        return;
    }
    LookForSpecials();
}

void TeachingCards::LookForSpecials() {
    if (!Enabled || watching || !gameplay || !map) return;
    // Waits until play runs, nothing is in process and no chain is being linked, as a card opened
    // then would cut into the player's move.
    if (!gameplay->isStarted || gameplay->isEnded || gameplay->isPaused || gameplay->IsOnProcess() ||
        !gameplay->SelectedMonsterList.empty())
        return;
    // Read once before the loops instead of for each cell. Once both are seen, the board is no
    // longer searched at all.
    const bool bombSeen = Seen(Thing::Bomb);
    const bool blitzSeen = Seen(Thing::Blitz);
    if (bombSeen && blitzSeen) return;
    for (int r = 0; r < MapController::MAP_HEIGHT; ++r)
        for (int c = 0; c < MapController::MAP_WIDTH; ++c) {
            MonsterController* piece = map->GetMonsterAtPosition(r, c);
            if (!piece) continue;
            const int kind = piece->ObjectID();
            // The first match in row order wins, and a call opens one card at most. With an unseen
            // bomb in row 2 and blitz in row 5, the bomb comes first; closing its card marks it
            // seen, and a later update finds the blitz.
            if (kind == MonsterController::KIND_BOMB && !bombSeen) return Show(Thing::Bomb, r, c);
            if ((kind == MonsterController::KIND_H_BLITZ || kind == MonsterController::KIND_V_BLITZ) && !blitzSeen)
                return Show(Thing::Blitz, r, c);
        }
}
