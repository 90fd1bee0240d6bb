#pragma once
// The banner shown while an armed power-up is aimed: a top panel with its icon
// and description, a bottom panel with the cancel button, the dimmed board, and
// the overlay that blocks the footer (kept after a colour-bomb shot until the
// colour bomb is done). Its tweens run on real time: play is paused meanwhile.
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PowerUpData;
class PowerUpsFooterGameplayHelper;

class PowerUpClickedUIHelper : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "PowerUpClickedUIHolder";
    static constexpr float HEADER_OFFSET = 250;
    static constexpr float FOOTER_OFFSET = 200;
    static constexpr float OVERLAY_DELAY_AFTER_COLOR_BOMB = 2.5f;

    engine::Ref<engine::GameObject> headerHolder;  // its first child is the moving panel
    engine::Ref<engine::Image> powerUpIconHeader;
    engine::Ref<engine::Text> powerUpDescription;
    engine::Ref<engine::GameObject> footerHolder;  // its first child is the moving panel
    engine::Ref<engine::Image> powerUpIconFooter;
    engine::Ref<engine::Button> clickedPowerUpCancelButton;
    engine::Ref<engine::Image> powerUpClickedBg;
    engine::Ref<engine::GameObject> disabledFooterHolder;
    engine::Ref<PowerUpsFooterGameplayHelper> powerUpsFooterGameplayHelper;
    float animateTime = 0.3f;
    float bgAlpha = 0.6f;
    bool redGlowActive = false;
    int selectedPowerUpID = -1;

    void ShowUI(const PowerUpData& data);
    void HideUI(bool clickedOnCancelButton);
    void ShowDisabledFooter();
    void HideDisabledFooter();
    bool BannerShown() const;
    bool FooterDisabled() const;

    void Awake() override;
    void OnDestroy() override;

private:
    // Moves the holder's panel by `by` from `from` (or from where it is).
    void Slide(engine::GameObject* holder, std::optional<float> from, float by, bool easeOut, bool hideAtEnd);
    void FadeBackground(float to, bool hideAtEnd);
    engine::ScopedConnection colorBombDone_;
};
