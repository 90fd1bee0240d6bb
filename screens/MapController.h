#pragma once
// The map scene's controller. Until the map is built it stands as a placeholder:
// it shows the level the map would open and opens it through the transition and
// the loading scene. Its statics time the rate step of the map-entry chain.
#include "core/BaseController.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class MapController : public BaseController {
public:
    static inline int levelRate = 14;
    static inline int levelRateModulo = 10;
    static inline int minTimeRate = 0;

    // The rate step of the map-entry chain: the game is not rated, the unlocked
    // level is levelRate or a later multiple of levelRateModulo, and more than
    // minTimeRate seconds have passed since the last "remind me later".
    static bool RatePopupDue();
    // Opens "RatePopup" when it is due; true when it did.
    static bool OpenRatePopupIfDue();

    engine::Ref<engine::Text> levelLabel;

    // Plays the unlocked level.
    void OpenLevel();

    void Awake() override;
    void Start() override;
};
