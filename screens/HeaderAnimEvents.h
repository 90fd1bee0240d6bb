#pragma once
// The header counters' animation events: the blinks of a count-up add their part
// to the shown coins and play the count sound, the last one adds the coins; the
// lives clip writes the new number.
#include "core/BaseAnimEvents.h"
#include "engine/Object.h"

class HeaderController;

namespace engine {
class Text;
}

class HeaderAnimEvents : public BaseAnimEvents {
public:
    engine::Ref<HeaderController> headerController;
    engine::Ref<engine::Text> valueText;

    HeaderAnimEvents();

    void UpdateCoinsValueOnBlink();
    void AddCoinsSound();
    void AddCoins();
    void RefreshHeartValue();
    void AddCoinsSoundNew();
};
