#pragma once
// The pause dialog of a level: it stops play while open and holds the music,
// sound and vibrations switches, stored when the player leaves it. Its yes button
// is the menu button, its no button (and the back key) the continue button.
#include "core/YesNoDialog.h"
#include "engine/ui/Toggle.h"

class PauseDialog : public YesNoDialog {
public:
    static constexpr const char* QUIT_POPUP = "QuitPopup";

    engine::Ref<engine::Toggle> music;
    engine::Ref<engine::Toggle> sound;
    engine::Ref<engine::Toggle> vibrations;

    void Start() override;
    void SaveSetting();
    void ContinueClick();
    void MenuClick();
    void GotoMenu();
    void ReplayClick();
    void VibrationOn(bool on);
    void OnToggleChanged(bool on);

protected:
    // The back key resumes play as the continue button does, so play never stays frozen.
    void OnBackKey() override { OnNoClick(); }
};
