#pragma once
// The info popup "WinStreakInfoPopup": the three crates with their powers, the
// player's current crate marked.
#include <array>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class WinStreakConfigSO;

class WinStreakInfoPopupHelper : public engine::Behaviour {
public:
    WinStreakConfigSO* winStreakConfigSO = nullptr;
    // One highlight per crate.
    std::array<engine::Ref<engine::GameObject>, 3> selectedCrates;

    void OnMenuOpened();
};
