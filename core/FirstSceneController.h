#pragma once
// The start-up scene's controller: global settings, the active area's content,
// a short loading percentage, then the map (or, for a player who has not
// finished the first tutorial phase, the first level) behind the screen fader.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

class Areas;
struct Area;
class TutorialPhaseListSO;

class FirstSceneController : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "FirstSceneController";
    static constexpr int MAP_SCENE_INDEX = 1;
    static constexpr int GAMEPLAY_SCENE_INDEX = 2;
    static constexpr int START_SCENE_INDEX = 0;
    static constexpr const char* AREA_DOWNLOAD_ERROR = "DOSLO JE DO GRESKE KOD SKIDANJA AKTIVNE AREA-a";

    Areas* areas = nullptr;
    bool areaDownloaded = false;
    engine::Ref<engine::Text> loadingText;
    const TutorialPhaseListSO* tutorialPhaseListSO = nullptr;
    // The id of the tutorial phase whose completion sends the player to the map.
    std::string phaseToCheck;
    int percent = 0;
    engine::Ref<engine::GameObject> noInternetPopUp;
    engine::Ref<engine::Text> testMessageText;
    // The development mode: development bundles, no remote-config cache, debug controls.
    static inline bool debugModeEnabled = false;

    // The host platform's development-mode message: "true" switches it off (and
    // lets analytics through), "false" switches it on.
    void ToggleDebugMode(const std::string& message);
    void ReloadSplashScene();
    static int GetActiveAreaFromPrefs();
    void AreaLoaded(std::shared_ptr<const Area> area);
    void ActiveAreaDownloadError();
    // A new run as far as the statics go (tests).
    static void ResetRunState() {
        appStartCounted_ = false;
        debugModeEnabled = false;
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutine();
    engine::Routine LocalizationRoutine();
    engine::Routine PercentSegment(int from, int to, float duration);
    void ShowPercent(int value);
    void ShowTestMessage();
    engine::ScopedConnection remoteConfigConnection_;
    // The run's app start is counted once, however often a retry reloads the scene.
    static inline bool appStartCounted_ = false;
};
