/*
 * Builds the footer of power-up buttons, the overlay that covers them, the aiming banner on its
 * own canvas, and the content of the buy popup. AddFooter makes the buttons first, then the
 * overlay, then the banner, because the banner stores the overlay and the footer helper stores
 * both buttons and banner; the two helpers end up pointing at each other. Apart from the popup's
 * close click, the code only creates objects and hands their pointers to components.
 * RegisterFooterTemplates builds nothing: it stores callbacks under string keys, so it has to run
 * before a menu asks for them.
 */
#include "scenes/FooterObjects.h"

#include <string>

#include "core/LanguageHelper.h"
#include "core/TooltipHelper.h"
#include "economy/BuyPowerUpButton.h"
#include "economy/PowerUpData.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/BuyPowerUpGameplayPopupHelper.h"
#include "level/FooterBooster.h"
#include "level/PowerUpAnimEvents.h"
#include "level/PowerUpClickedUIHelper.h"
#include "level/PowerUpsFooterGameplayHelper.h"
#include "scenes/UiParts.h"
#include "engine/Templates.h"
#include "screens/Menu.h"
#include "screens/MenuBindings.h"
#include "screens/MenuManager.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Half of this, 75, is the height at which both the bar and the banner's footer are pinned, which
// keeps the two level with each other.
constexpr float FOOTER_HEIGHT = 150;
// The left pair of buttons stands 130 apart, so 112 leaves a gap of 18, and the overlay's covers,
// 8 larger, still leave 10.
constexpr float BUTTON_SIZE = 112;

// The footer's button animations: the unlock's events show the unlocked look and its count.
constexpr const char* BUTTON_ANIMATIONS = R"({"states": [
    {"name": "Normal", "length": 1, "loop": true},
    {"name": "Pulse", "length": 0.6, "loop": true},
    {"name": "PulseAgressive", "length": 0.4, "loop": true},
    {"name": "Unlock", "length": 1.0, "loop": false, "events": [
        {"time": 0.25, "function": "PlaySoundUnlockPowerUp"},
        {"time": 0.6, "function": "UnlockPowerUp"}]}]})";

// Pins an element to the bottom (or top) edge of the screen.
void PinTo(GameObject* go, float anchorY, float y) {
    // Equal minimum and maximum anchors make a single point, so the element keeps its own size.
    // With anchorY 0 a positive y moves it up from the bottom; with anchorY 1 it takes a negative
    // y to come down into view.
    auto* rt = RectTransform::Of(go);
    rt->SetAnchors({0.5f, anchorY}, {0.5f, anchorY});
    // Only the height is replaced; the x the element already has is read back and kept.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

// Builds one button and returns its FooterBooster with the parts filled in. The asset string is
// both the object's name and the end of the resource path, so "Bomb" loads
// "Economy/PowerUps/Bomb".
FooterBooster* AddButton(engine::Transform* bar, const char* asset, float x) {
    PowerUpData* data = engine::Resources::Load<PowerUpData>(std::string("Economy/PowerUps/") + asset);
    // Missing data gives an empty sprite name instead of a null dereference. The button is still
    // built, and the same null pointer goes on to the tooltip and the booster.
    engine::Image* face = Picture(bar, asset, data ? data->iconGray : "", {BUTTON_SIZE, BUTTON_SIZE}, {x, 0});
    GameObject* go = face->gameObject();
    auto* button = go->AddComponent<engine::Button>();
    auto* lockedBg = Panel(go->transform(), "LockedBg", {BUTTON_SIZE, BUTTON_SIZE}, {0, 0}, {0, 0, 0, 0.45f});
    // The marks laid over the face give up pointer hits, so that they don't come between a click
    // and the face, which carries the Button.
    lockedBg->raycastTarget = false;
    auto* lock = Picture(go->transform(), "LockIcon", "UI/Lock", {44, 44}, {0, 0});
    lock->raycastTarget = false;
    // The plus and the amount badge share one corner and one size, so only one of them can be
    // readable at a time.
    auto* plus = Picture(go->transform(), "PlusHolder", "UI/BadgePlus", {42, 42}, {40, 40});
    plus->raycastTarget = false;
    auto* amount = Picture(go->transform(), "AmountHolder", "UI/Badge", {42, 42}, {40, 40});
    amount->raycastTarget = false;
    engine::Text* amountText = Label(amount->transform(), "AmountText", "0", 26, {40, 40}, {0, 0});
    auto* unlimited = Picture(go->transform(), "UnlimitedHolder", "UI/UnlimitedBadge", {70, 30}, {0, -48});
    unlimited->raycastTarget = false;
    // The state marks start hidden, which leaves the grey icon alone. The amount text needs no
    // call of its own, being a child of its badge.
    for (GameObject* g : {lockedBg->gameObject(), lock->gameObject(), plus->gameObject(), amount->gameObject(),
                          unlimited->gameObject()})
        g->SetActive(false);

    // The tooltip of a locked button, above it.
    engine::Image* tip = Panel(go->transform(), "Tooltip", {260, 96}, {0, 120}, {0.1f, 0.12f, 0.2f, 0.95f});
    // The panel is 96 high and centred 120 above the button's centre, so it starts at 72, clear of
    // the button's top edge at 56.
    auto* tooltip = tip->gameObject()->AddComponent<TooltipHelper>();
    tooltip->powerUpData = data;
    tooltip->powerUpNameText = Label(tip->transform(), "Name", "", 26, {240, 40}, {0, 20});
    tooltip->unlocksOnLevelText = Label(tip->transform(), "UnlocksAt", "", 22, {240, 36}, {0, -22});
    tip->gameObject()->SetActive(false);

    // The animator and the component for its events share this child object, apart from the
    // button's face.
    GameObject* anim = GameObject::Create("Anim", go->transform());
    auto* animator = anim->AddComponent<engine::Animator>();
    // Unscaled time keeps the button animations at their normal pace while game time is slowed or
    // stopped.
    animator->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    animator->SetController(engine::Animator::ParseController("FooterBooster", BUTTON_ANIMATIONS));
    anim->AddComponent<PowerUpAnimEvents>();

    // Added once the parts exist. The fields are set after AddComponent returns, so nothing the
    // booster does during that call can rely on them.
    auto* booster = go->AddComponent<FooterBooster>();
    booster->powerUpData = data;
    booster->button = button;
    booster->icon = face;
    booster->lockedBg = lockedBg->gameObject();
    booster->lockIcon = lock->gameObject();
    booster->plusHolder = plus->gameObject();
    booster->amountHolder = amount->gameObject();
    booster->amountText = amountText;
    booster->unlimitedHolder = unlimited->gameObject();
    booster->tooltip = tooltip;
    booster->animator = animator;
    return booster;
}

// Builds the banner with its background, header and footer switched off, while the holder that
// carries the component stays active. The caller must still set powerUpsFooterGameplayHelper on
// the result.
PowerUpClickedUIHelper* AddBanner(engine::Transform* canvas, GameObject* overlay) {
    GameObject* holder = GameObject::Create(PowerUpClickedUIHelper::OBJECT_NAME, canvas);
    RectTransform::Of(holder)->Stretch();
    engine::Image* bg = FullPanel(holder->transform(), "PowerUpClickedBg", {0, 0, 0, 0.55f});
    bg->raycastTarget = false;  // the player aims through it
    bg->gameObject()->SetActive(false);

    GameObject* header = GameObject::Create("HeaderHolder", holder->transform());
    // The panel is 150 high and centred 110 below the top edge, so it covers the strip from 35 to
    // 185 below it.
    PinTo(header, 1, -110);
    engine::Image* headerPanel = Panel(header->transform(), "Panel", {640, 150}, {0, 0}, {0.1f, 0.12f, 0.2f, 0.95f});
    engine::Image* headerIcon = Picture(headerPanel->transform(), "Icon", "", {100, 100}, {-240, 0});
    // The player aims through the banner: a ball under it can still be the target.
    headerPanel->raycastTarget = false;
    headerIcon->raycastTarget = false;
    engine::Text* description = Label(headerPanel->transform(), "Description", "", 28, {440, 120}, {60, 0});
    header->SetActive(false);

    // The panel inside is 250 wide around x 220, so it spans 95 to 345 and lies over the third
    // button's place at x 290.
    GameObject* footer = GameObject::Create("FooterHolder", holder->transform());
    PinTo(footer, 0, FOOTER_HEIGHT / 2);
    // Beside the cannon, so the aim stays free.
    engine::Image* footerPanel = Panel(footer->transform(), "Panel", {250, FOOTER_HEIGHT - 20}, {220, 0},
                                       {0.1f, 0.12f, 0.2f, 0.95f});
    engine::Image* footerIcon = Picture(footerPanel->transform(), "Icon", "", {80, 80}, {-70, 0});
    footerPanel->raycastTarget = false;
    footerIcon->raycastTarget = false;
    engine::Button* cancel =
        LabelledButton(footerPanel->transform(), "CancelButton", "Cancel", {130, 80}, {50, 0}, {0.8f, 0.2f, 0.2f, 1});
    footer->SetActive(false);

    auto* banner = holder->AddComponent<PowerUpClickedUIHelper>();
    banner->headerHolder = header;
    banner->powerUpIconHeader = headerIcon;
    banner->powerUpDescription = description;
    banner->footerHolder = footer;
    banner->powerUpIconFooter = footerIcon;
    banner->clickedPowerUpCancelButton = cancel;
    banner->powerUpClickedBg = bg;
    // The overlay belongs to the footer bar on the other canvas; the banner only keeps a pointer
    // to it.
    banner->disabledFooterHolder = overlay;
    return banner;
}

// The index counts from zero: 0 leaves both flags false and so means the first offer, 1 sets
// secondOffer and 2 sets thirdOffer.
BuyPowerUpButton* AddOffer(engine::Transform* popup, const char* name, int index, float y) {
    engine::Button* b = LabelledButton(popup, name, "", {480, 96}, {0, y}, {0.2f, 0.55f, 0.35f, 1});
    auto* offer = b->gameObject()->AddComponent<BuyPowerUpButton>();
    offer->secondOffer = index == 1;
    offer->thirdOffer = index == 2;
    offer->buyButton = b;
    offer->amountTextRef = Label(b->transform(), "Amount", "", 30, {180, 80}, {-140, 0});
    // The price looks: coins with the price, or the video badge.
    engine::Image* gold = Picture(b->transform(), "GoldHolder", "UI/Coin", {40, 40}, {40, 0});
    // The price hangs under the coin picture, as the "Free" label does under the video badge, so
    // switching one picture on or off takes its text along.
    offer->priceTextRef = Label(gold->transform(), "Price", "", 30, {140, 80}, {100, 0});
    engine::Image* video = Picture(b->transform(), "RewardVideoHolder", "UI/VideoBadge", {150, 60}, {120, 0});
    Label(video->transform(), "Free", LanguageHelper::GetTranslation("Free"), 28, {150, 60}, {0, 0});
    // Both looks start hidden, so an offer shows no price until one of them is switched on.
    for (engine::Image* look : {gold, video}) {
        look->raycastTarget = false;
        look->gameObject()->SetActive(false);
    }
    offer->goldHolder = gold->gameObject();
    offer->rewardVideoHolder = video->gameObject();
    return offer;
}

// The buy popup's content: the power-up's name, text and icon, its three offers and a close button.
GameObject* BuyPopupContent(engine::Transform* parent) {
    // No pointers to the header, description and icon are kept, so they can be reached only
    // through this panel, by name or child order.
    engine::Image* panel = Panel(parent, "Content", {600, 640}, {0, 0}, {0.08f, 0.10f, 0.18f, 0.96f});
    engine::Transform* p = panel->transform();
    Label(p, "Header", "", 40, {520, 60}, {0, 270});
    Label(p, "Description", "", 24, {520, 60}, {0, 210});
    Picture(p, "Icon", "", {110, 110}, {0, 115});
    // Offers are 96 high and 110 apart, which leaves 14 between them; the last one ends at -268,
    // inside the panel's lower edge at -320.
    AddOffer(p, "Offer1", 0, 0);
    AddOffer(p, "Offer2", 1, -110);
    AddOffer(p, "Offer3", 2, -220);
    engine::Button* close = LabelledButton(p, "Close", "x", {70, 70}, {255, 275}, {0.8f, 0.2f, 0.2f, 1});
    // The listener captures nothing and looks the manager up at the click, so it holds no pointer
    // that could go stale and does nothing when there is no manager.
    close->onClick.AddListener([] {
        if (MenuManager* m = MenuManager::Instance()) m->ClosePopUpMenu(BuyPowerUpGameplayPopupHelper::MENU_NAME);
    });
    return panel->gameObject();
}

}  // namespace

void AddFooter() {
    GameObject* canvas = ScreenCanvas("FooterCanvas", 40);
    // The buttons stand either side of the cannon, which sits at the bottom's centre.
    GameObject* bar = GameObject::Create("Footer", canvas->transform());
    RectTransform::Of(bar)->SetSizeDelta({720, FOOTER_HEIGHT});
    PinTo(bar, 0, FOOTER_HEIGHT / 2);
    // Buttons and covers take their x from this one array, so they stay aligned. Between the
    // covers the stretch from -100 to 230 is left open.
    const float xs[] = {-290, -160, 290};
    FooterBooster* bomb = AddButton(bar->transform(), "Bomb", xs[0]);
    FooterBooster* colorBomb = AddButton(bar->transform(), "ColorBomb", xs[1]);
    FooterBooster* freeze = AddButton(bar->transform(), "FreezeTime", xs[2]);
    // Over each button: takes their clicks while an armed power-up is aimed, and leaves the
    // cannon between them free.
    GameObject* overlay = GameObject::Create("DisabledFooter", bar->transform());
    RectTransform::Of(overlay)->Stretch();
    for (float x : xs)
        Panel(overlay->transform(), "Cover", {BUTTON_SIZE + 8, BUTTON_SIZE + 8}, {x, 0}, {0, 0, 0, 0.55f});
    overlay->SetActive(false);

    // The higher order, 45 against the footer's 40, puts the banner in front of the buttons.
    GameObject* bannerCanvas = ScreenCanvas("PowerUpBannerCanvas", 45);
    PowerUpClickedUIHelper* banner = AddBanner(bannerCanvas->transform(), overlay);

    // The helper and the banner are tied together last, since each needs the other to exist. Both
    // hold the same cancel button.
    auto* footer = bar->AddComponent<PowerUpsFooterGameplayHelper>();
    footer->powerUps = {bomb, colorBomb, freeze};
    footer->powerUpClickedUIHelper = banner;
    footer->cancelButton = banner->clickedPowerUpCancelButton;
    banner->powerUpsFooterGameplayHelper = footer;
}

void RegisterFooterTemplates() {
    engine::Templates::Register(BUY_POPUP_CONTENT, BuyPopupContent);
    // These strings are the keys by which the menu file names the component and its methods, so a
    // change here needs the same change there.
    MenuBindings::RegisterComponent("BuyPowerUpGameplayPopupHelper", [](GameObject* menu) {
        menu->AddComponent<BuyPowerUpGameplayPopupHelper>();
    });
    MenuBindings::RegisterMethod("BuyPowerUpGameplayPopupHelper.OnMenuOpened", &BuyPowerUpGameplayPopupHelper::OnMenuOpened);
    MenuBindings::RegisterMethod("BuyPowerUpGameplayPopupHelper.OnMenuClosed", &BuyPowerUpGameplayPopupHelper::OnMenuClosed);
}

}  // namespace scenes
