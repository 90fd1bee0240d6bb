/*
 * Freezes game time when the dialog opens and binds the inherited yes and no callbacks to the menu
 * and continue actions. Flipping a switch gives only sound or haptic feedback; SaveSetting later
 * applies and stores all three together. Continuing, going to the map and replaying each deal with
 * the time scale themselves, since it is game-wide and not tied to this dialog.
 */
#include "core/PauseDialog.h"

#include "core/ButtonVibrationsToggle.h"
#include "core/FirebaseAnalyticsManager.h"
#include "core/Music.h"
#include "core/PrefKeys.h"
#include "core/SceneController.h"
#include "core/Sound.h"
#include "engine/EncryptedPrefs.h"
#include "screens/MenuManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/FooterBooster.h"
#include "level/LevelController.h"
#include "screens/TutorialController.h"
#include "sdk/Haptics.h"

namespace {
// Inclusive: unlock levels up to 2 hide the menu button, and level 3 shows it.
constexpr int LAST_LEVEL_WITHOUT_MENU = 2;
}  // namespace

void PauseDialog::Start() {
    YesNoDialog::Start();
    onYesClick = [this] { MenuClick(); };
    onNoClick = [this] { ContinueClick(); };
    // The stored states are set silently and before the listeners are added, so opening the dialog
    // causes no click sound or vibration.
    if (music) music->SetIsOnWithoutNotify(Music::IsEnabled());
    if (sound) sound->SetIsOnWithoutNotify(Sound::IsEnabled());
    if (vibrations) vibrations->SetIsOnWithoutNotify(ButtonVibrationsToggle::IsEnabled());
    for (engine::Toggle* t : {music.get(), sound.get(), vibrations.get()})
        if (t) t->onValueChanged.AddListener([this](bool on) { OnToggleChanged(on); });
    // A second listener on this switch, beside the click sound shared by all three.
    if (vibrations) vibrations->onValueChanged.AddListener([this](bool on) { VibrationOn(on); });
    engine::Time::SetTimeScale(0);

    // Early levels offer no way back to the map: the continue button stands alone in the middle.
    if (music && LevelController::GetUnlockLevel() <= LAST_LEVEL_WITHOUT_MENU) {
        // The button row is found as the music switch's parent, and the buttons by object name.
        // Moving the switch or renaming a button makes this step skip what it can't find.
        if (engine::Transform* row = music->transform()->parent()) {
            if (engine::Transform* menu = row->Find("ButtonMenu")) menu->gameObject()->SetActive(false);
            if (engine::Transform* cont = row->Find("ButtonContinue")) {
                engine::Vector3 p = cont->localPosition();
                cont->SetLocalPosition({0, p.y, 0});
            }
        }
    }
}

// A switch that is not assigned counts as on, so saving then stores that setting as enabled.
void PauseDialog::SaveSetting() {
    const bool vibrate = !vibrations || vibrations->isOn();
    sdk::Haptics::SetHapticsActive(vibrate);
    engine::EncryptedPrefs::SetBool(PrefKeys::VIBRATIONS_ENABLED, vibrate);
    Music::SetEnabled(!music || music->isOn(), true);
    Sound::SetEnabled(!sound || sound->isOn());
}

void PauseDialog::ContinueClick() {
    // While a power-up holds its own pause, closing this dialog must not restart time.
    if (!FooterBooster::gameplayPausedByPowerUp) engine::Time::SetTimeScale(1);
    SaveSetting();
}

// Once the shop tutorial phase is completed, settings are saved and the quit popup opens with time
// still stopped. Before that, the player goes straight to the map and the exit is logged with the
// current level.
void PauseDialog::MenuClick() {
    if (TutorialController::CheckIfPhaseCompleted("Tut_ShopExplained")) {
        SaveSetting();
        if (MenuManager* menus = MenuManager::Instance()) menus->OpenPopUpMenu(QUIT_POPUP);
        return;
    }
    GotoMenu();
    FirebaseAnalyticsManager::Instance()->LogEventNumber("From_Pause_To_Map", "quit_level_no", LevelController::GetCurrentLevel());
}

void PauseDialog::GotoMenu() {
    // Time is restarted before the transition, so the next scene does not inherit a scale of 0.
    engine::Time::SetTimeScale(1);
    SaveSetting();
    SceneController::Instance()->LoadSceneWithTransitionAndLoadingScene("Map");
}

void PauseDialog::ReplayClick() {
    engine::Time::SetTimeScale(1);
    SceneController::Instance()->LoadSceneWithTransition("Main");
    PlayClickSound();
    Close();
    FirebaseAnalyticsManager::Instance()->LogEventNumber("Level_Restart", "restarted_level_no", LevelController::GetCurrentLevel());
}

// A sample pulse confirms switching on; switching off stays still.
void PauseDialog::VibrationOn(bool on) {
    if (on) sdk::Haptics::PlayPreset(sdk::Haptics::Preset::Selection);
}

void PauseDialog::OnToggleChanged(bool /*on*/) {
    PlayClickSound();
}
