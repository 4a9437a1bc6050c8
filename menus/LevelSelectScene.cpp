#include "menus/LevelSelectScene.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

bool LevelSelectScene::FinishedSetup = false;
int LevelSelectScene::StarCounter = 0;
bool LevelSelectScene::needUpdateStarCounterDisplay = false;
int LevelSelectScene::LastVisit = -1;
Vector3 LevelSelectScene::LastVisitLoc;
int LevelSelectScene::NewUnlockedLevel = -1;
Ref<GameObject> LevelSelectScene::LastButton;
Ref<GameObject> LevelSelectScene::NewButton;
Ref<GameObject> LevelSelectScene::HighestButton;

float LevelSelectScene::maxCam = 101;
float LevelSelectScene::minCam = -1;
int LevelSelectScene::QueuedLevel = 0;
int LevelSelectScene::QueuedStar = 0;
int LevelSelectScene::QueuedHighScore = 0;
bool LevelSelectScene::needShowPlayDialog = false;
bool LevelSelectScene::needUpdateMoveSquirrelIcon = false;

void LevelSelectScene::InitPlayDialog(int level) {
    needShowPlayDialog = true;
    QueuedLevel = std::min(level, MAX_LEVEL);
    QueuedStar = PlayerPrefs::GetInt(ProgressKeys::LevelStar(QueuedLevel), 0);
    QueuedHighScore = PlayerPrefs::GetInt(ProgressKeys::LevelHighScore(QueuedLevel), 0);
}
