/*
 * Runs the home menu. Start sets the frame rate, loads the level data, shows the banner and
 * switches the music; Update then watches for a dropped progress file and the back key. The other
 * public methods open or close a panel, or lead out to level selection or the store page.
 */
#include "menus/HomeScene.h"

#include <string>

#include "ads/BuildSettings.h"
#include "ads/ThirdPartyLibs.h"
#include "audio/MusicHandOver.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "menus/FakeLoadingController.h"
#include "menus/LevelSelectSetup.h"
#include "menus/SettingsPopup.h"
#include "play/GlobalData.h"

void HomeScene::Start() {
    Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    GlobalData::LoadLevelData();
    if (ThirdPartyLibs* ads = ThirdPartyLibs::instance) ads->ShowBanner();
    UpdateLoading();
}

void HomeScene::UpdateLoading() { MusicHandOver::ToMenuMusic(); }

void HomeScene::Update() {
    // A progress file dropped on the window (or picked in a page) is offered for import.
    if (!Input::droppedFile().empty() && settings) {
        settings->Open();
        settings->OfferFile(Input::droppedFile());
    }
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    // One press does one thing: open settings take it first, then a visible tutorial, and only
    // with neither does the game quit.
    if (settings && settings->isOpen())
        settings->Back();
    else if (tutorial && tutorial->activeSelf())
        HideTutorial();
    else
        Application::Quit();
}

void HomeScene::GotoLevelScene() {
    // The reset comes before the load is requested, so the next scene starts after it.
    LevelSelectSetup::ResetAllValue();
    FakeLoadingController::AsyncLoadScene("LevelSelect");
}

void HomeScene::ShowRate() {
    const std::string link = BuildSettings::STORE_APP_LINK;
    // An empty link means there is no store page to open, so the press does nothing.
    if (link.empty()) return;
    ThirdPartyLibs* ads = ThirdPartyLibs::instance;
    if (!ads) {
        Log::Warning("No ad component holds the package name: the store page is not opened");
        return;
    }
    // The link is a prefix that the package name completes.
    Application::OpenURL(link + ads->packageName);
}

void HomeScene::ShowTutorial() {
    if (tutorial) tutorial->SetActive(true);
}

void HomeScene::HideTutorial() {
    if (tutorial) tutorial->SetActive(false);
}

void HomeScene::ShowSettings() {
    if (settings) settings->Open();
}

void HomeScene::ShowOptionMenu() {}
void HomeScene::HideOptionMenu() {}
void HomeScene::ShowLeaderBoard() {}
