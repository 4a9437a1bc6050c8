/*
 * Builds the ad widgets once, then keeps them in step with the service by polling its current ads
 * each frame. Build makes the strip and the page, both inactive; Dress adds their pictures when
 * the atlas is there; Update renews the words, places the strip and switches both on or off. Taps
 * go the other way: a button calls Click or Close on the current ad, and the next Update reads the
 * state that results.
 */
#include "HouseAdViews.h"

#include <string>
#include <utility>

#include "AdService.h"
#include "engine/core/Catalogue.h"
#include "engine/objects/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/Text.h"

namespace {
constexpr float CLOSE_SIZE = 48;
constexpr float CLOSE_MARGIN = 10;
constexpr float AD_ASPECT = 480.0f / 800.0f;  // the full-screen ad's picture

GameObject* Widget(const char* name, GameObject& parent) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    object->AddComponent<RectTransform>();
    object->AddComponent<Image>();
    return object;
}

// The call is a plain function pointer, so the lambdas given here can capture nothing. They look
// up the current ad at the tap instead, and without one the tap does nothing.
void OnClick(GameObject& object, const char* operation, void (*call)()) {
    object.AddComponent<Button>()->onClick.AddListener(operation, [call] { call(); });
}

// Words over an ad's picture, in the player's language: the box is given in shares of the
// picture, from its top left, so that it follows the picture's size. The picture's `nth` words,
// when it has them already, only change their text (the language changed).
void Words(GameObject& picture, std::size_t nth, const std::string& text, Vector2 from, Vector2 to, int size, Color colour,
           TextAnchor anchor = TextAnchor::MiddleCenter) {
    // Words are found by child index. Callers must number them 0, 1, 2 in order and give the
    // picture no other children, or a language change would alter the wrong one. Box, size and
    // colour count only at creation.
    if (nth < picture.children().size()) {
        if (auto* label = picture.children()[nth]->GetComponent<Text>()) label->SetText(text);
        return;
    }
    GameObject* object = GameObject::Create("Words", &picture.transform());
    auto* rect = object->AddComponent<RectTransform>();
    // Anchors count upwards and the box downwards, so y is flipped and its ends swap. The strip's
    // first words, from 30/50 to 46/50, get anchors from 1 - 0.92 = 0.08 to 1 - 0.6 = 0.4.
    rect->SetAnchorMin({from.x, 1 - to.y});
    rect->SetAnchorMax({to.x, 1 - from.y});
    rect->SetSizeDelta({0, 0});
    auto* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(anchor);
    // The words take no taps, leaving them to the button they lie on.
    label->raycastTarget = false;
}

// The banner's 320 x 50 picture and the full-screen ad's 480 x 800 one carry no words of their own
// beyond the game's name.
void BannerWords(GameObject& strip) {
    Words(strip, 0, Catalogue::Text("Link the cute monsters!"), {76 / 320.0f, 30 / 50.0f}, {250 / 320.0f, 46 / 50.0f}, 11,
          Color::white(), TextAnchor::MiddleLeft);
    Words(strip, 1, Catalogue::Text("PLAY"), {254 / 320.0f, 17 / 50.0f}, {310 / 320.0f, 35 / 50.0f}, 13, Color::white());
}

void PageWords(GameObject& picture) {
    const Color white = Color::white(), yellow{0.996f, 0.941f, 0.541f, 1}, lilac{0.914f, 0.835f, 1, 1};
    // Turns points of the 480 x 800 picture into shares of it: at(122, 672) gives about 0.254 and
    // 0.84.
    auto at = [](float x, float y) { return Vector2{x / 480, y / 800}; };
    Words(picture, 0, Catalogue::Text("Can you chain them all?"), at(20, 42), at(460, 82), 26, yellow);
    Words(picture, 1, Catalogue::Text("Link the cute monsters."), at(20, 536), at(460, 568), 24, white);
    Words(picture, 2, Catalogue::Text("Set off bombs and blitzes!"), at(20, 570), at(460, 602), 24, white);
    Words(picture, 3, Catalogue::Text("120 levels of chain-popping fun"), at(20, 610), at(460, 636), 18, lilac);
    Words(picture, 4, Catalogue::Text("PLAY FREE"), at(122, 672), at(358, 722), 32, white);
}
}

void HouseAdViews::Build(GameObject& host) {
    host.AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
    auto* views = host.AddComponent<HouseAdViews>();

    GameObject* strip = Widget("Banner", host);
    OnClick(*strip, "Click", [] {
        if (auto ad = AdService::currentBanner()) ad->Click();
    });
    BannerWords(*strip);
    // Stays off until Update finds a banner that is loaded and shown.
    strip->SetActive(false);
    views->banner = strip;

    GameObject* page = Widget("Interstitial", host);
    auto* pageRect = page->GetComponent<RectTransform>();
    pageRect->SetAnchorMin({0, 0});
    pageRect->SetAnchorMax({1, 1});
    pageRect->SetSizeDelta({0, 0});
    // An alpha of 0 leaves the page's own image unseen; what the player sees is the picture in its
    // child.
    page->GetComponent<Image>()->SetColor({1, 1, 1, 0});
    OnClick(*page, "Click", [] {
        if (auto ad = AdService::currentInterstitial()) ad->Click();
    });
    // The page lies over the safe area, where its close button must be; its picture covers the
    // whole screen around it.
    GameObject* picture = Widget("Picture", *page);
    auto* cover = picture->AddComponent<ScreenCover>();
    cover->aspect = AD_ASPECT;
    PageWords(*picture);
    GameObject* close = Widget("Close", *page);
    // Measured from the top right corner: the centre lies 10 + 48 / 2 = 34 units in from both
    // edges, which leaves a margin of 10 beside the button.
    close->GetComponent<RectTransform>()->Place({1, 1}, {-(CLOSE_MARGIN + CLOSE_SIZE / 2), -(CLOSE_MARGIN + CLOSE_SIZE / 2)},
                                                 {CLOSE_SIZE, CLOSE_SIZE});
    OnClick(*close, "Close", [] {
        if (auto ad = AdService::currentInterstitial()) ad->Close();
    });
    page->SetActive(false);
    views->interstitial = page;
    views->interstitialPicture = picture;
    views->close = close;
    // Comes last because Dress reads the references set above. If the atlas is not there yet,
    // Update tries again.
    views->Dress();
}

void HouseAdViews::Dress() {
    // Called each frame, so the flag is tested first and ends the work once the pictures are set.
    // Presence is asked before Load, so that an absent atlas is not loaded.
    if (dressed || !SpriteAtlas::Present("ads") || !SpriteAtlas::Load("ads")) return;
    dressed = true;
    for (auto [widget, sprite] : {std::pair{banner.get(), "ad_banner"}, std::pair{interstitialPicture.get(), "ad_interstitial"},
                                  std::pair{close.get(), "ad_close"}})
        if (widget) widget->GetComponent<Image>()->SetSprite(SpriteAtlas::Find(sprite));
}

void HouseAdViews::Update() {
    Dress();
    // Kept across scenes, the ads speak a language chosen after they were built.
    if (language != Catalogue::Generation()) {
        // Remembered so that the texts are looked up again when the generation changes, not in
        // each frame.
        language = Catalogue::Generation();
        if (banner) BannerWords(*banner);
        if (interstitialPicture) PageWords(*interstitialPicture);
    }
    // The shared_ptr keeps the ad alive from these tests to the reads of its size and position.
    auto bannerAd = AdService::currentBanner();
    if (GameObject* strip = banner) {
        // Without an ad this is false, and the block that reads its size is skipped.
        bool show = dressed && bannerAd && bannerAd->onScreen();
        if (show) {
            const AdSize size = bannerAd->size();
            bool top = bannerAd->position() == AdPosition::Top;
            Placement placement{size.width, size.height, top};
            // An empty `placed` differs from every placement, so the first banner shown is placed
            // too.
            if (placement != placed) {
                placed = placement;
                // Fixed to the middle of the top or bottom edge and moved inwards by half its
                // height: a banner 50 high has its centre 25 units above the bottom edge, or 25
                // below the top one.
                strip->GetComponent<RectTransform>()->Place({0.5f, top ? 1.0f : 0.0f},
                                                            {0, (top ? -0.5f : 0.5f) * float(size.height)},
                                                            {float(size.width), float(size.height)});
            }
        }
        if (strip->activeSelf() != show) strip->SetActive(show);
    }
    auto page = AdService::currentInterstitial();
    if (GameObject* cover = interstitial) {
        // Unlike the banner, the page does not wait for its picture: the game's time is stopped
        // while it shows, and the player needs the close button to go on.
        bool show = page && page->showing();
        if (cover->activeSelf() != show) cover->SetActive(show);
    }
}
