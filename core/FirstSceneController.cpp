/*
 * Drives the start-up scene. Awake applies the global settings and hooks up the test message and
 * the platform's debug message; Start launches StartRoutine, which waits for the active area,
 * plays the percentage and loads the next scene. The download callbacks and the routine meet in
 * areaDownloaded: AreaLoaded sets it, and the routine does not move on until it is true. The debug
 * switch and the app-start count are static, so they outlive a reload of this scene.
 */
#include "core/FirstSceneController.h"

#include <sstream>

#include "core/CUtils.h"
#include "core/FirebaseAnalyticsManager.h"
#include "core/FirebaseRemoteConfigKeys.h"
#include "core/FirebaseRemoteConfigManager.h"
#include "data/AppStateData.h"
#include "engine/Application.h"
#include "engine/EncryptedPrefs.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/PlatformMessages.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "level/LevelController.h"
#include "progression/AssetBundleManager.h"
#include "progression/Areas.h"
#include "screens/TutorialPhaseListSO.h"
#include "sdk/Haptics.h"

using engine::Log;
using engine::PlayerPrefs;

void FirstSceneController::Awake() {
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetMultiTouchEnabled(false);
    engine::EncryptedPrefs::SetEncrypt(true);
    // Seeds the star count once for a player without one, as one star per level below the unlocked
    // one: unlock level 5 gives 4. The key check keeps later starts from overwriting the real
    // total.
    if (!PlayerPrefs::HasKey("TotalStars")) {
        PlayerPrefs::SetInt("TotalStars", LevelController::GetUnlockLevel() - 1);
        PlayerPrefs::Save();
    }
    // The haptics stand-in plays no fallback pattern of its own (soft impact on phones).
    sdk::Haptics::SetHapticsActive(engine::EncryptedPrefs::GetBool("vibrations_enabled", true));

    if (testMessageText) testMessageText->text.clear();
    // The loaded event fires only once, so values that arrived earlier, as after a scene reload,
    // are shown directly instead of waited for.
    if (FirebaseRemoteConfigManager::Instance()->DataLoadedFromServer())
        ShowTestMessage();
    else
        remoteConfigConnection_ =
            FirebaseRemoteConfigManager::DataLoadedFromServerEvent.Connect(this, [this] { ShowTestMessage(); });

    engine::PlatformMessages::Listen(this, "ToggleDebugMode", [this](const std::string& m) { ToggleDebugMode(m); });
}

void FirstSceneController::OnDestroy() {
    remoteConfigConnection_.Disconnect();
    areas = nullptr;
    engine::Resources::UnloadUnusedAssets();
}

void FirstSceneController::Start() {
    StartCoroutine(StartRoutine());
}

void FirstSceneController::ShowTestMessage() {
    if (testMessageText)
        testMessageText->text =
            FirebaseRemoteConfigManager::Instance()->GetStringValue(FirebaseRemoteConfigKeys::TestMessage);
}

void FirstSceneController::ToggleDebugMode(const std::string& message) {
    if (message == "true") {
        if (testMessageText) testMessageText->gameObject()->SetActive(false);
        Log::SetEnabled(false);
        FirebaseAnalyticsManager::disableLogsWhenTesting = false;
        debugModeEnabled = false;
    } else if (message == "false") {
        // The development mode holds analytics back; only "true" lets them through again.
        FirebaseAnalyticsManager::disableLogsWhenTesting = true;
        debugModeEnabled = true;
    } else {
        // Only the two answers the platform sends: anything else changes nothing.
        Log::Warning(fmt::format("[startup] ToggleDebugMode ignores the message '{}'", message));
    }
}

void FirstSceneController::ReloadSplashScene() {
    CUtils::LoadScene(START_SCENE_INDEX, true);
}

// Entries are separated by '#' and each reads id$state, with anything after '@' ignored. The first
// active one wins: "2$Active@x#3$Active@y" gives 2. With no saved text or no active entry the
// answer is area 1.
int FirstSceneController::GetActiveAreaFromPrefs() {
    if (!PlayerPrefs::HasKey("BuildSystem")) return 1;
    std::istringstream entries(PlayerPrefs::GetString("BuildSystem"));
    for (std::string entry; std::getline(entries, entry, '#');) {
        const std::string head = entry.substr(0, entry.find('@'));
        const size_t dollar = head.find('$');
        if (dollar == std::string::npos) continue;
        // An id or state that is not a number makes the entry not active.
        int id = 0, state = -1;
        std::istringstream idText(head.substr(0, dollar)), stateText(head.substr(dollar + 1));
        // The eof test demands that the whole text be a number: "2x" would otherwise be read as 2.
        if (!(idText >> id) || !idText.eof()) continue;
        std::string stateWord = stateText.str();
        // The state may be saved as a word or as the enum's number; both forms are accepted.
        if (stateWord == "Active")
            state = static_cast<int>(Area::AreaState::Active);
        else if (!(stateText >> state) || !stateText.eof())
            continue;
        if (state == static_cast<int>(Area::AreaState::Active)) return id;
    }
    return 1;
}

void FirstSceneController::AreaLoaded(std::shared_ptr<const Area> area) {
    if (areas) areas->AddArea(std::move(area));
    areaDownloaded = true;
}

// areaDownloaded stays false here, so StartRoutine keeps waiting behind the pop-up rather than
// entering a scene without its area.
void FirstSceneController::ActiveAreaDownloadError() {
    Log::Error(AREA_DOWNLOAD_ERROR);
    if (noInternetPopUp) noInternetPopUp->SetActive(true);
}

void FirstSceneController::ShowPercent(int value) {
    percent = value;
    if (loadingText) loadingText->text = std::to_string(value) + "%";
}

engine::Routine FirstSceneController::LocalizationRoutine() {
    engine::Localization::Initialize();
    co_await engine::WaitUntil([] { return engine::Localization::IsInitialized(); });
    Log::Info("[ll] localization initialization complete");
}

// Shows whole percentages, rounded down: halfway from 0 to 47 is 23.5 and shows 23. The loop ends
// once t reaches 1 without showing `to`; the next segment opens with that number, and the caller
// shows the final 100 itself. The duration must be above zero because it divides the frame time.
engine::Routine FirstSceneController::PercentSegment(int from, int to, float duration) {
    float t = 0;
    while (t < 1) {
        ShowPercent(static_cast<int>(engine::Mathf::Lerp(static_cast<float>(from), static_cast<float>(to),
                                                         engine::Mathf::Clamp01(t))));
        t += engine::Time::deltaTime() / duration;
        co_await engine::WaitForNextFrame{};
    }
}

engine::Routine FirstSceneController::StartRoutine() {
    if (!appStartCounted_) {
        appStartCounted_ = true;
        AppStateData record;
        ++record.appStartNumber;
        record.SaveData();
    }
    // Started beside this routine and not awaited, so a slow localization does not hold up the
    // loading.
    StartCoroutine(LocalizationRoutine());
    co_await engine::WaitForSeconds(0.05f);

    const int active = GetActiveAreaFromPrefs();
    // Area 1 takes no download, so the wait below passes at once.
    if (active == 1) {
        areaDownloaded = true;
    } else if (!areas || active < 1 || active > static_cast<int>(areas->areasData.size())) {
        // The saved area is not in the list (a shortened remote list): start without its bundle.
        Log::Error(fmt::format("[startup] the active area {} is not among the known areas; starting without it",
                               active));
        areaDownloaded = true;
    } else {
        engine::Ref<FirstSceneController> self(this);
        // Area ids count from 1 and the list from 0: area 3 reads index 2 and asks for bundle
        // "03". A negative version is raised to 0 first, as the unsigned cast would turn -1 into a
        // huge number.
        const auto version = static_cast<unsigned>(std::max(0, areas->areasData[active - 1].version));
        AssetBundleManager::Instance()->DownloadArea(
            fmt::format("{:02d}", active), version,
            [self](std::shared_ptr<const Area> area) {
                if (self) self->AreaLoaded(std::move(area));
            },
            nullptr,
            [self] {
                if (self) self->ActiveAreaDownloadError();
            });
    }
    co_await engine::WaitUntil([this] { return areaDownloaded; });

    // The percentage is a timed show of about two seconds that begins after the area is ready; it
    // does not measure the download.
    co_await PercentSegment(0, 47, 0.65f);
    co_await engine::WaitForSeconds(0.25f);
    co_await PercentSegment(47, 85, 0.2f);
    co_await engine::WaitForSeconds(0.25f);
    co_await PercentSegment(85, 100, 0.45f);
    ShowPercent(100);
    co_await engine::WaitForSeconds(0.2f);

    // Without a phase list the player goes to the gameplay scene, just like one whose phase is
    // unfinished.
    if (tutorialPhaseListSO && tutorialPhaseListSO->CheckIfPhaseCompleted(phaseToCheck)) {
        CUtils::LoadScene(MAP_SCENE_INDEX, true);
    } else {
        LevelController::SetCurrentLevel(LevelController::GetCurrentLevel());
        CUtils::LoadScene(GAMEPLAY_SCENE_INDEX, true);
    }

    FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance();
    // false takes the figures from the saved preferences rather than a scene header.
    analytics->UserInventoryLogEvent("session_start", false);
    analytics->LogEventNumber("Initial_Session_State", "coins_current", PlayerPrefs::GetInt("TotalCoins", 0));
}
