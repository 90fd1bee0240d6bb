/*
 * Puts together the booster slots and the buy popup out of plain UI elements and hands the
 * finished parts to the helpers that run them. BuildBoosterSlots places three slots through
 * BuildBoosterSlot, which builds each one switched off, wires its helper and only then switches it
 * on. The popup takes another path: RegisterBoosterSlotTemplates registers its content by name
 * along with the component and method names for the menu files, and BuyBoostersContent later looks
 * for the helper on the menu it is built under. That helper must therefore be on the menu before
 * the content is made.
 */
#include "scenes/BoosterSlotObjects.h"

#include "core/LanguageHelper.h"
#include "core/TooltipHelper.h"
#include "economy/BoosterDataSO.h"
#include "economy/BoosterUnlimitedSO.h"
#include "economy/BuyBoostersPopupHelper.h"
#include "economy/PrePlayBoosterHelper.h"
#include "economy/ShopController.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/PowerUpAnimEvents.h"
#include "level/PrePlayBoosterGameplayHandler.h"
#include "scenes/UiParts.h"
#include "screens/MenuBindings.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The unlock: the lock pops off and the booster comes in; the event ends the unlock.
constexpr const char* SLOT_ANIMATIONS = R"({"states": [
    {"name": "IdleGlow", "length": 1, "loop": true},
    {"name": "Unlock", "length": 1.0, "loop": false, "events": [
        {"time": 0.2, "function": "PlaySoundUnlockPowerUp"},
        {"time": 0.8, "function": "UnlockBooster"}]}]})";

// The content of "BuyBoostersPopup": title, text, icon, three offers and a close button.
GameObject* BuyBoostersContent(engine::Transform* parent) {
    engine::Image* panel = Panel(parent, "Content", {600, 660}, {0, 0}, {0.08f, 0.10f, 0.18f, 1});
    engine::Transform* p = panel->transform();
    // The helper belongs to the menu object, put there by one of the two component bindings below.
    // If it is absent the content is still built, only without being wired to it.
    auto* helper = parent->gameObject()->GetComponent<BuyBoostersPopupHelper>();
    engine::Text* header = Label(p, "Header", "", 40, {520, 60}, {0, 280});
    engine::Text* description = Label(p, "Description", "", 24, {520, 70}, {0, 215});
    engine::Image* icon = Picture(p, "Icon", "", {110, 110}, {0, 120}, false);
    BuyBoostersPopupHelper::BoosterOfferSetup offers[3];
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Offer" + std::to_string(i + 1);
        // Rows are 110 apart, so the offers lie at 0, -110 and -220, and a height of 96 leaves a
        // gap of 14.
        engine::Button* b = LabelledButton(p, name, "", {480, 96}, {0, -i * 110.0f}, {0.2f, 0.55f, 0.35f, 1});
        BuyBoostersPopupHelper::BoosterOfferSetup& o = offers[i];
        o.button = b;
        o.icon = Picture(b->transform(), "Icon", "", {64, 64}, {-190, 0}, false);
        o.amountToBuyText = Label(b->transform(), "Amount", "", 30, {120, 80}, {-90, 0});
        // The price is a child of the coin and the word "Free" a child of the video badge, so
        // switching either picture switches its text too. Both start off, and the helper is given
        // their common parent.
        GameObject* looks = Element("Looks", b->transform(), {110, 0}, {220, 80});
        engine::Image* coins = Picture(looks->transform(), "Coins", "UI/Coin", {40, 40}, {-60, 0}, false);
        o.priceText = Label(coins->transform(), "Price", "", 30, {140, 60}, {100, 0});
        engine::Image* video =
            Picture(looks->transform(), "Video", "UI/VideoBadge", {160, 60}, {20, 0}, false);
        Label(video->transform(), "Free", LanguageHelper::GetTranslation("Free"), 28, {160, 60}, {0, 0});
        coins->gameObject()->SetActive(false);
        video->gameObject()->SetActive(false);
        o.buttonObjectsHolder = looks;
    }
    engine::Button* close = LabelledButton(p, "Close", "x", {70, 70}, {255, 285}, {0.8f, 0.2f, 0.2f, 1});
    if (helper) {
        helper->headerText = header;
        helper->descriptionText = description;
        helper->mainIcon = icon;
        helper->offer1 = offers[0];
        helper->offer2 = offers[1];
        helper->offer3 = offers[2];
        helper->closeButton = close;
    }
    return panel->gameObject();
}

}  // namespace

PrePlayBoosterHelper* BuildBoosterSlot(engine::Transform* parent, const std::string& name,
                                       const std::string& boosterAsset, const std::string& unlimitedAsset,
                                       Vector2 at, bool gameplayScene) {
    constexpr float S = BOOSTER_SLOT_SIZE;
    GameObject* root = Element(name, parent, at, {S, S});
    // Wired while off, so the slot wakes with its references in place.
    root->SetActive(false);
    // A fully transparent image over the whole square gives the button its area to hit, so a tap
    // counts between the visible parts as well.
    auto* hit = root->AddComponent<engine::Image>();
    hit->color = {0, 0, 0, 0};
    auto* button = root->AddComponent<engine::Button>();

    // First child: the animated look, whose unlock event reaches this slot.
    GameObject* look = Element("Look", root->transform(), {0, 0}, {S, S});
    auto* animator = look->AddComponent<engine::Animator>();
    animator->SetController(engine::Animator::ParseController("BoosterSlot", SLOT_ANIMATIONS));
    look->AddComponent<PowerUpAnimEvents>();
    engine::Transform* l = look->transform();
    engine::Image* frameDefault = Picture(l, "FrameDefault", "UI/BoosterFrame", {S, S}, {0, 0}, false);
    engine::Image* frameSelected =
        Picture(l, "FrameSelected", "UI/BoosterFrameSelected", {S, S}, {0, 0}, false);
    engine::Image* frameLocked = Picture(l, "FrameLocked", "UI/BoosterFrameLocked", {S, S}, {0, 0}, false);
    engine::Image* iconBackground =
        Picture(l, "IconBackground", "UI/Round", {S * 0.8f, S * 0.8f}, {0, 0}, false);
    iconBackground->color = {1, 1, 1, 0.25f};
    engine::Image* icon = Picture(l, "Icon", "", {S * 0.7f, S * 0.7f}, {0, 0}, false);
    // Half of 130 less 10 puts the badge's centre at 55, 55; being 44 wide, it reaches 12 past the
    // slot's edge. The plus below takes the same corner, so showing both would stack them.
    engine::Image* amount = Picture(l, "AmountHolder", "UI/Badge", {44, 44}, {S / 2 - 10, S / 2 - 10}, false);
    engine::Text* amountText = Label(amount->transform(), "AmountText", "0", 26, {44, 44}, {0, 0});
    engine::Image* plus = Picture(l, "PlusHolder", "UI/BadgePlus", {44, 44}, {S / 2 - 10, S / 2 - 10}, false);
    engine::Image* lock = Picture(l, "LockedHolder", "UI/Lock", {52, 52}, {0, 0}, false);
    engine::Image* tick =
        Picture(l, "SelectedHolder", "UI/Check", {44, 44}, {S / 2 - 10, -S / 2 + 10}, false);
    // The strip hangs under the slot: centred at -79 and 34 high, it covers the slot's lowest 3
    // units and 31 below.
    engine::Image* timer = Panel(l, "TimerHolder", {S, 34}, {0, -S / 2 - 14}, {0.45f, 0.1f, 0.6f, 1});
    timer->raycastTarget = false;
    engine::Text* timerText = Label(timer->transform(), "TimerText", "", 22, {S, 34}, {0, 0});
    engine::Image* helpful =
        Picture(l, "HelpfulHolder", "UI/Recommended", {40, 40}, {-S / 2 + 10, S / 2 - 10}, false);
    // The default frame, the icon and its background are left on; these others stay hidden until
    // something switches them on.
    for (engine::Image* g : {frameSelected, frameLocked, amount, plus, lock, tick, timer, helpful})
        g->gameObject()->SetActive(false);

    auto* booster = engine::Resources::Load<BoosterDataSO>(boosterAsset);
    // A child of the root and not of the look, so it stays apart from the animated part. With its
    // centre at 125 and a height of 96, it starts 12 above the slot's top edge.
    engine::Image* tip = Panel(root->transform(), "Tooltip", {260, 96}, {0, S / 2 + 60}, {0.1f, 0.12f, 0.2f, 0.95f});
    auto* tooltip = tip->gameObject()->AddComponent<TooltipHelper>();
    tooltip->powerUpData = booster;
    tooltip->powerUpNameText = Label(tip->transform(), "Name", "", 26, {240, 40}, {0, 20});
    tooltip->unlocksOnLevelText = Label(tip->transform(), "UnlocksAt", "", 22, {240, 36}, {0, -22});
    tip->gameObject()->SetActive(false);

    auto* slot = root->AddComponent<PrePlayBoosterHelper>();
    slot->boosterDataSO = booster;
    slot->unlimitedBoosterDataSO = engine::Resources::Load<BoosterUnlimitedSO>(unlimitedAsset);
    slot->boosterIcon = icon;
    slot->button = button;
    slot->amountText = amountText;
    slot->frameDefault = frameDefault->gameObject();
    slot->frameSelected = frameSelected->gameObject();
    slot->frameLocked = frameLocked->gameObject();
    slot->iconBackground = iconBackground->gameObject();
    slot->amountIconHolder = amount->gameObject();
    slot->plusIconHolder = plus->gameObject();
    slot->lockedIconHolder = lock->gameObject();
    slot->selectedIconHolder = tick->gameObject();
    slot->tooltip = tooltip;
    slot->timerHolder = timer->gameObject();
    slot->timerText = timerText;
    slot->helpfulHolder = helpful->gameObject();
    slot->gameplayScene = gameplayScene;
    // Must stay after the wiring: switching on wakes the components, and a reference assigned
    // afterwards would still be null at that point.
    root->SetActive(true);
    return slot;
}

// The three arrays run in parallel, so an entry moved in one has to move in the others. The
// caller's array is filled in the same order, precise shot first.
void BuildBoosterSlots(engine::Transform* parent, Vector2 at, bool gameplayScene, PrePlayBoosterHelper* (&slots)[3]) {
    const char* assets[3] = {PrePlayBoosterGameplayHandler::PRECISE_SHOT_ASSET,
                             PrePlayBoosterGameplayHandler::PROTECTOR_ASSET,
                             PrePlayBoosterGameplayHandler::SPINNER_ASSET};
    const char* unlimited[3] = {"Economy/BoosterUnlimited/BoosterUnlimitedPreciseShot",
                                "Economy/BoosterUnlimited/BoosterUnlimitedProtector",
                                "Economy/BoosterUnlimited/BoosterUnlimitedSpinner"};
    const char* names[3] = {"BoosterPreciseShot", "BoosterProtector", "BoosterSpinner"};
    // Slots are 160 apart, 130 wide with a gap of 30; around an `at.x` of 0 they stand at -160, 0
    // and 160.
    for (int i = 0; i < 3; ++i)
        slots[i] = BuildBoosterSlot(parent, names[i], assets[i], unlimited[i],
                                    {at.x + (i - 1) * (BOOSTER_SLOT_SIZE + 30), at.y}, gameplayScene);
}

void RegisterBoosterSlotTemplates() {
    engine::Templates::Register(BUY_BOOSTERS_CONTENT, BuyBoostersContent);
    // This name and the next add the same helper, and only the second sets `gameplayScene`, so a
    // menu file picks the variant by the name it uses.
    MenuBindings::RegisterComponent("BuyBoostersPopupHelper", [](GameObject* menu) {
        menu->AddComponent<BuyBoostersPopupHelper>();
    });
    MenuBindings::RegisterComponent("BuyBoostersPopupHelper.Gameplay", [](GameObject* menu) {
        menu->AddComponent<BuyBoostersPopupHelper>()->gameplayScene = true;
    });
    MenuBindings::RegisterMethod("BuyBoostersPopupHelper.OnMenuOpened", &BuyBoostersPopupHelper::OnMenuOpened);
    MenuBindings::RegisterMethod("BuyBoostersPopupHelper.OnMenuClosed", &BuyBoostersPopupHelper::OnMenuClosed);
    // Needs no component: it ignores the menu it is called for and passes the closing on to
    // ShopController.
    MenuBindings::RegisterHandler("ShopController.OnShopClosed", [](GameObject*) { ShopController::RaiseShopClosed(); });
}

}  // namespace scenes
