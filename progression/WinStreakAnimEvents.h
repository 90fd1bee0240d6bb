#pragma once
// The crate animations' events: the widget's "{0}/3" counter steps with the
// crates as they fill or empty.
#include "core/BaseAnimEvents.h"
#include "engine/Object.h"

class WinStreakConfigSO;

namespace engine {
class Text;
}

class WinStreakAnimEvents : public BaseAnimEvents {
public:
    engine::Ref<engine::Text> progressText;
    WinStreakConfigSO* winStreakConfigSO = nullptr;
    int currentWinStreakValue = 0;

    WinStreakAnimEvents();

    void IncreaseText() { ShowValue(currentWinStreakValue + 1); }
    void DecreaseText() { ShowValue(currentWinStreakValue - 1); }
    // Sets the counter (kept within 0..3) and writes it.
    void ShowValue(int value);

    void Awake() override;
};
