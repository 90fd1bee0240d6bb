#include "scenes/MainScene.h"

#include "chain/MonoUtils.h"
#include "chain/Paths.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "level/BallShooter.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "screens/MenuManager.h"
#include "scenes/AudioObjects.h"
#include "scenes/BoosterObjects.h"
#include "scenes/BossTemplate.h"
#include "scenes/ChainLooks.h"
#include "scenes/ChainTemplates.h"
#include "scenes/DialogTemplates.h"
#include "scenes/GoalPanel.h"
#include "scenes/FooterObjects.h"
#include "scenes/HeaderBar.h"
#include "scenes/LevelEffects.h"
#include "scenes/LossScreenObjects.h"
#include "scenes/MenuFile.h"
#include "scenes/MenuHandlers.h"
#include "scenes/SharedObjects.h"
#include "scenes/RewardTemplates.h"
#include "scenes/TutorialObjects.h"
#include "scenes/WinScreenObjects.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "screens/TutorialHelper_CheckPhases.h"
#include "screens/TutorialPhaseListSO.h"

namespace scenes {

void RegisterMainScene() {
    RegisterChainTemplates();
    RegisterDialogTemplates();
    RegisterMenuHandlers();
    RegisterBoosterTemplates();
    RegisterFooterTemplates();
    RegisterLossScreenTemplates();
    RegisterLevelEffectTemplates();
    RegisterBossTemplates();
    RegisterWinScreenTemplates();
    engine::World::Get().RegisterScene(MAIN_SCENE, MAIN_SCENE_BUILD_INDEX, BuildMainScene);
}

void BuildMainScene() {
    using engine::GameObject;
    EnsureAudioObjects();

    EnsureSharedObject();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    // The levels' paths lie within about x -3..3 and y -2.5..5, the cannon near y -4.3:
    // a portrait view over them with the track's edges and the cannon's base inside.
    camera->transform()->SetPosition({0, 1.0f, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 6;

    // Pointer input reaches the interface and the cannon through it; disabling it blocks input.
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    GameObject* paths = GameObject::Create("Paths");
    paths->AddComponent<Paths>();
    DressPaths(paths);
    auto* registry = GameObject::Create("MonoUtils")->AddComponent<MonoUtils>();
    FillChainRegistry(*registry);
    AddPlayAreaBound(camera);
    // The cannon root turns with the aim; the level places it.
    GameObject* shooter = GameObject::Create("BallShooter", GameObject::Create("Cannon")->transform());
    auto* cannon = shooter->AddComponent<BallShooter>();
    DressCannon(shooter, *cannon);
    AddDialogController();
    AddPauseButton();
    BuildMenus(LoadMenuFile(MAIN_SCENE));
    BuildHeader(false);
    AddTutorial(true, "Tutorial/Steps_Main");
    // The level's result counters, reset as the level starts.
    GameObject::Create("EventMissionsControllerGameplay")->AddComponent<EventMissionsControllerGameplay>();
    GameObject* goalsObject = GameObject::Create("MissionsHandler");
    goalsObject->SetActive(false);
    auto* goals = goalsObject->AddComponent<MissionsHandler>();
    // Its display is wired in before it wakes.
    BuildGoalPanel(*goals);
    goalsObject->SetActive(true);
    auto* main = GameObject::Create("MainController")->AddComponent<MainController>();
    main->missionsHandler = goals;
    // Coins are not given in a level played before the first tutorial phase is done.
    auto* phaseCheck = main->gameObject()->AddComponent<TutorialHelper_CheckPhases>();
    phaseCheck->tutorialPhaseListSO = engine::Resources::Load<TutorialPhaseListSO>(TutorialPhaseListSO::ASSET_PATH);
    phaseCheck->phaseToCheckForCompletion = FIRST_TUTORIAL_PHASE;
    AddBoosters(*cannon);
    AddLevelCoins(shooter->transform());
    AddLevelEffects(camera, *main, *registry, *cannon);
    BuildRewardsDispatcher(MAIN_SCENE);
    AddFooter();
    AddLoseOffers();
}

}  // namespace scenes
