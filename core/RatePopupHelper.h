#pragma once
// The popup "RatePopup" and its three answers: rate (the store page opens, the
// game counts as rated), remind me later (asked again after the remote delay, at
// a later qualifying level) and no thanks (never asked again).
#include "engine/Behaviour.h"

class RatePopupHelper : public engine::Behaviour {
public:
    static constexpr const char* POPUP_NAME = "RatePopup";
    // Set by the map-entry chain when it opens the popup.
    static inline bool eventTriggered_TutorialOpen = false;

    void ButtonClicked_Rate();
    void ButtonClicked_RemindMeLater();
    void ButtonClicked_NoThanks();
    void OnMenuClosed();

private:
    void ClosePopup();

    void OnDisable() override { OnMenuClosed(); }
};
