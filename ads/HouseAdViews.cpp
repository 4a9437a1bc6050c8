#include "HouseAdViews.h"

#include <utility>

#include "AdService.h"
#include "engine/objects/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCover.h"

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

void OnClick(GameObject& object, const char* operation, void (*call)()) {
    object.AddComponent<Button>()->onClick.AddListener(operation, [call] { call(); });
}
}

void HouseAdViews::Build(GameObject& host) {
    host.AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
    auto* views = host.AddComponent<HouseAdViews>();

    GameObject* strip = Widget("Banner", host);
    OnClick(*strip, "Click", [] {
        if (auto ad = AdService::currentBanner()) ad->Click();
    });
    strip->SetActive(false);
    views->banner = strip;

    GameObject* page = Widget("Interstitial", host);
    auto* pageRect = page->GetComponent<RectTransform>();
    pageRect->SetAnchorMin({0, 0});
    pageRect->SetAnchorMax({1, 1});
    pageRect->SetSizeDelta({0, 0});
    page->GetComponent<Image>()->SetColor({1, 1, 1, 0});
    OnClick(*page, "Click", [] {
        if (auto ad = AdService::currentInterstitial()) ad->Click();
    });
    // The page lies over the safe area, where its close button must be; its picture covers the
    // whole screen around it.
    GameObject* picture = Widget("Picture", *page);
    auto* cover = picture->AddComponent<ScreenCover>();
    cover->aspect = AD_ASPECT;
    GameObject* close = Widget("Close", *page);
    close->GetComponent<RectTransform>()->Place({1, 1}, {-(CLOSE_MARGIN + CLOSE_SIZE / 2), -(CLOSE_MARGIN + CLOSE_SIZE / 2)},
                                                 {CLOSE_SIZE, CLOSE_SIZE});
    OnClick(*close, "Close", [] {
        if (auto ad = AdService::currentInterstitial()) ad->Close();
    });
    page->SetActive(false);
    views->interstitial = page;
    views->interstitialPicture = picture;
    views->close = close;
    views->Dress();
}

void HouseAdViews::Dress() {
    if (dressed || !SpriteAtlas::Present("ads") || !SpriteAtlas::Load("ads")) return;
    dressed = true;
    for (auto [widget, sprite] : {std::pair{banner.get(), "ad_banner"}, std::pair{interstitialPicture.get(), "ad_interstitial"},
                                  std::pair{close.get(), "ad_close"}})
        if (widget) widget->GetComponent<Image>()->SetSprite(SpriteAtlas::Find(sprite));
}

void HouseAdViews::Update() {
    Dress();
    auto bannerAd = AdService::currentBanner();
    if (GameObject* strip = banner) {
        bool show = dressed && bannerAd && bannerAd->onScreen();
        if (show) {
            const AdSize size = bannerAd->size();
            bool top = bannerAd->position() == AdPosition::Top;
            Placement placement{size.width, size.height, top};
            if (placement != placed) {
                placed = placement;
                strip->GetComponent<RectTransform>()->Place({0.5f, top ? 1.0f : 0.0f},
                                                            {0, (top ? -0.5f : 0.5f) * float(size.height)},
                                                            {float(size.width), float(size.height)});
            }
        }
        if (strip->activeSelf() != show) strip->SetActive(show);
    }
    auto page = AdService::currentInterstitial();
    if (GameObject* cover = interstitial) {
        bool show = page && page->showing();
        if (cover->activeSelf() != show) cover->SetActive(show);
    }
}
