/*
 * Builds the home menu each time its scene is opened: camera and backdrop first, then the menu
 * canvas, then the tutorial and settings popups, which are made up front and handed to HomeScene.
 * Buttons hold plain pointers to the components they call, so those components must live as long
 * as the buttons do. The sound and hint switches pass their state on through a toggle's delegate
 * to a setting component on the button row.
 */
#include "HomeSceneLayout.h"

#include "LayoutWidgets.h"
#include "SettingsLayout.h"
#include "TutorialTexts.h"
#include "audio/CustomToggle.h"
#include "audio/GameAudioSetting.h"
#include "engine/core/Catalogue.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/SceneManager.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menus/HintSetting.h"
#include "menus/HomeScene.h"
#include "menus/SettingsPopup.h"
#include "menus/Tutorial.h"

namespace {
using W = LayoutWidgets;

// A round on/off button showing one of two icons.
CustomToggle* BuildSwitch(GameObject* parent, const char* name, const char* iconOn, const char* iconOff, Vector2 position,
                          float size) {
    GameObject* object = W::Centred(parent, name, position, {size, size});
    auto* toggle = object->AddComponent<CustomToggle>();
    W::AddButton(object, "button_round", "Toggle", [toggle] { toggle->Toggle(); });
    // Both icons share the same centre and neither is hidden here; choosing which one shows is
    // left to the CustomToggle.
    toggle->OnGroup = W::Centred(object, "On", {0, 0}, {size * 0.6f, size * 0.6f});
    W::AddImage(toggle->OnGroup.get(), iconOn);
    toggle->OffGroup = W::Centred(object, "Off", {0, 0}, {size * 0.6f, size * 0.6f});
    W::AddImage(toggle->OffGroup.get(), iconOff);
    return toggle;
}

// The setting component goes on the parent, not on the button. It knows the toggle through
// SoundToggle, and the toggle reaches it through the listener, so the link runs both ways.
void BuildSoundSwitch(GameObject* parent, Vector2 position, float size) {
    CustomToggle* toggle = BuildSwitch(parent, "SoundToggle", "icon_sound_on", "icon_sound_off", position, size);
    auto* setting = parent->AddComponent<GameAudioSetting>();
    setting->SoundToggle = toggle;
    toggle->toggleDelegate.AddListener("SetAudioEnable", [setting](bool on) { setting->SetAudioEnable(on); });
}

void BuildHintSwitch(GameObject* parent, Vector2 position, float size) {
    CustomToggle* toggle = BuildSwitch(parent, "HintToggle", "icon_hint_on", "icon_hint_off", position, size);
    auto* setting = parent->AddComponent<HintSetting>();
    setting->HintToggle = toggle;
    toggle->toggleDelegate.AddListener("SetHintEnable", [setting](bool on) { setting->SetHintEnable(on); });
}

GameObject* BuildTutorial() {
    GameObject* canvas = W::Canvas("TutorialCanvas", W::POPUP_PLANE, 10);
    GameObject* root = W::Centred(canvas, "Tutorial", {0, 0}, {480, 800});
    auto* pager = root->AddComponent<Tutorial>();
    // Added before the panel so that it lies beneath it: later siblings draw on top.
    W::DimLayer(root);
    GameObject* panel = W::Panel(root, "TutorialPanel", {440, 660}, Catalogue::Text("HOW TO PLAY"));
    // With height 416 centred at -8 the page spans y -216 to 200. That leaves it clear of the
    // title, whose lower edge is at 240, and of the arrows, whose upper edge is at -238.
    pager->image = W::AddImage(W::Centred(panel, "Page", {0, -8}, {340, 416}), "tutorial_1");
    for (const char* page : {"tutorial_1", "tutorial_2", "tutorial_3"}) pager->sprites.push_back(SpriteAtlas::Find(page));
    pager->pageWords = TutorialTexts::Build(&pager->image->gameObject());

    // The button spans x 152 to 212 inside a panel edge of 220, and the title ends at 140, so the
    // two do not meet.
    W::RoundButton(panel, "CloseButton", "icon_close", {182, 292}, 60, "Close", [pager] { pager->Close(); });
    Button* back = W::RoundButton(panel, "BackButton", "icon_play", {-150, -270}, 64, "Back", [pager] { pager->Back(); });
    // The play arrow turned round points back.
    back->gameObject().FindChild("Icon")->transform().SetLocalScale({-1, 1, 1});
    Button* next = W::RoundButton(panel, "NextButton", "icon_play", {150, -270}, 64, "Next", [pager] { pager->Next(); });
    pager->backButton = &back->gameObject();
    pager->nextButton = &next->gameObject();
    // The literals match the picture set above and the three sprites pushed into the pager, so
    // they must change along with those.
    pager->pageCount = W::AddLabel(W::Centred(panel, "PageCount", {0, -270}, {160, 44}), Catalogue::Format(Catalogue::Text("{0} / {1}"), {"1", "3"}), 28, W::INK);
    // Only this root is switched off; its canvas stays active, so activating the returned object
    // is enough to show the popup.
    root->SetActive(false);
    return root;
}

void Build() {
    // Loaded first because the widgets below look up their sprites by name as they are created.
    SpriteAtlas::Load("ui");
    W::Camera();
    W::Backdrop("home_bg");

    GameObject* menu = W::Canvas("MenuCanvas", W::MENU_PLANE);
    GameObject* controller = GameObject::Create("HomeController");
    auto* home = controller->AddComponent<HomeScene>();

    // Anchored to the top edge, unlike the centred buttons, so on a taller canvas the logo stays
    // with the top. Its centre is 170 down, so it covers 90 to 250 below the edge.
    W::AddImage(W::Widget(menu, "Logo", {0.5f, 1}, {0, -170}, {400, 160}), "logo");
    W::WideButton(menu, "PlayButton", "button_green", Catalogue::Text("PLAY"), {0, 30}, {260, 94}, "GotoLevelScene",
                  [home] { home->GotoLevelScene(); });

    // Five buttons of 72 stand 84 apart, leaving gaps of 12. They reach from -204 to 204, which
    // fits the row's 420.
    GameObject* row = W::Centred(menu, "Buttons", {0, -86}, {420, 84});
    W::RoundButton(row, "RateButton", "icon_rate", {-168, 0}, 72, "ShowRate", [home] { home->ShowRate(); });
    W::RoundButton(row, "TutorialButton", "icon_help", {-84, 0}, 72, "ShowTutorial", [home] { home->ShowTutorial(); });
    BuildSoundSwitch(row, {0, 0}, 72);
    BuildHintSwitch(row, {84, 0}, 72);
    W::RoundButton(row, "SettingsButton", "icon_settings", {168, 0}, 72, "ShowSettings", [home] { home->ShowSettings(); });

    home->tutorial = BuildTutorial();
    home->settings = BuildSettingsPopup(SettingsFor::HomeMenu);
}
}

void RegisterHomeScene() { SceneManager::RegisterScene(HomeScene::SCENE_NAME, [](Scene&) { Build(); }); }
