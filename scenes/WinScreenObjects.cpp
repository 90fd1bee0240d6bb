/*
 * Builds the won-level screen and the level's coin objects in code and hands the finished parts to
 * the components that run them. RegisterWinScreenTemplates stores two builders by name, so those
 * trees are made only when a template is instantiated. BuildWinScreenContent adds the
 * WinScreenHelper first, fills its fields as the parts appear, and passes it to
 * BuildMultiplierBar, which links it to the detector. Child order carries meaning in places, so
 * new children belong after the existing ones. AddLevelCoins works differently: it creates its
 * objects at once when called.
 */
#include "scenes/WinScreenObjects.h"

#include <fmt/format.h>

#include "core/LanguageHelper.h"
#include "core/ScoreNumber.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/WinStreakProgressHelper.h"
#include "scenes/UiParts.h"
#include "scenes/WinStreakTemplates.h"
#include "screens/CProgress.h"
#include "screens/CurrencyProgressionController.h"
#include "screens/MenuBindings.h"
#include "screens/MultiplierObject.h"
#include "screens/TriggerDetector.h"
#include "screens/WinScrAnimEvents.h"
#include "screens/WinScreenHelper.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

const Color BACKDROP{0.05f, 0.08f, 0.18f, 0.9f};
const Color GOLD{1.0f, 0.84f, 0.2f, 1};
// Indexed by a zone's distance from the nearer end of the bar, not by its multiplier: the outer
// pair takes the first colour, the next pair the second, the middle zone the third.
const Color ZONE_COLOURS[] = {{0.26f, 0.55f, 0.86f, 1}, {0.3f, 0.7f, 0.4f, 1}, {0.93f, 0.45f, 0.2f, 1}};
constexpr float BAR_Y = -190;
constexpr float ARROW_Y = TriggerDetector::ARROW_Y;

GameObject* Node(Transform* parent, const std::string& name, Vector2 at, Vector2 size = {0, 0}) {
    return Element(name, parent, at, size);
}

engine::Animator* AnimatorOn(GameObject* go, const char* controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(engine::Animator::LoadController(controller));
    return animator;
}

// A reward of the first part: its holder, and a first child that arrives and departs.
void FirstPartReward(Transform* parent, const char* name, const char* sprite, const std::string& amount,
                     float x) {
    // The holder keeps the reward's place at `x`, while the animator and the canvas group sit on
    // its child, so a clip that moves or fades the visual leaves the layout alone.
    GameObject* holder = Node(parent, name, {x, 230}, {200, 200});
    GameObject* visual = Node(holder->transform(), "Visual", {0, 0}, {200, 200});
    visual->AddComponent<engine::CanvasGroup>();
    AnimatorOn(visual, "WinScreenReward");
    Panel(visual->transform(), "Icon", {130, 130}, {0, 20}, Color::white())->sprite = sprite;
    Label(visual->transform(), "Amount", amount, 44, {200, 60}, {0, -75}, GOLD);
}

// A button whose first child carries its look (and, for claim, the click's animator).
engine::Button* ScreenButton(Transform* parent, const char* name, const char* sprite, Vector2 at, Vector2 size,
                             const std::string& label, engine::Text** value) {
    // `value` is both a request and a result: null gives one centred label, anything else adds a
    // second text and is overwritten with it. For a 440 by 120 button with a value, the label sits
    // at y 24 and the value at -24, each 400 wide and 60 high.
    GameObject* go = Node(parent, name, at, size);
    go->AddComponent<engine::CanvasGroup>();
    engine::Image* face = Panel(go->transform(), "Visual", size, {0, 0}, Color::white());
    face->sprite = sprite;
    Label(face->transform(), "Label", label, 34, {size.x - 40, size.y / 2}, {0, value ? size.y / 5 : 0});
    if (value) *value = Label(face->transform(), "Value", "", 38, {size.x - 40, size.y / 2}, {0, -size.y / 5}, GOLD);
    auto* button = go->AddComponent<engine::Button>();
    // The image is on the child, not on the button's own object, so the link is set by hand.
    button->targetGraphic = face;
    return button;
}

// The zone's selected display: seven rays and, as its eighth child, the claimed text.
engine::Animator* SelectedDisplay(Transform* zone) {
    // The holder is the part that gets switched off, while the animator returned sits on its
    // child. Showing the display therefore means activating the animator's parent.
    GameObject* holder = Node(zone, "SelectedHolder", {0, 0}, {MULTIPLIER_ZONE_WIDTH, 90});
    GameObject* selected = Node(holder->transform(), "Selected", {0, 0}, {MULTIPLIER_ZONE_WIDTH, 90});
    selected->AddComponent<engine::CanvasGroup>();
    auto* animator = AnimatorOn(selected, "WinScreenSelected");
    // The loop count is also the child index of the text added after it, so an extra child before
    // the label would shift it off CLAIMED_TEXT_CHILD. Seven rays, 18 apart, run from -54 to 54
    // and so stay centred on the zone.
    for (int i = 0; i < MultiplierObject::CLAIMED_TEXT_CHILD; ++i) {
        const float x = -54.0f + 18.0f * static_cast<float>(i);
        Panel(selected->transform(), fmt::format("Ray{}", i), {6, 26}, {x, 58}, GOLD)->sprite = "UI/White";
    }
    Label(selected->transform(), "Claimed", "", 44, {MULTIPLIER_ZONE_WIDTH, 80}, {0, 0}, Color::white());
    holder->SetActive(false);
    return animator;
}

GameObject* BuildMultiplierBar(Transform* parent, WinScreenHelper* screen) {
    GameObject* bar = Node(parent, "MultiplierHolder", {0, BAR_Y}, {640, 150});
    bar->AddComponent<engine::CanvasGroup>();
    auto* detector = bar->AddComponent<TriggerDetector>();
    detector->winScreenHelper = screen;
    // Zones and glows get separate holders but are filled in step, so child i of one belongs to
    // child i of the other.
    GameObject* zones = Node(bar->transform(), "Zones", {0, 0}, {600, 90});
    GameObject* glows = Node(bar->transform(), "Glows", {0, 0}, {600, 90});
    const int n = static_cast<int>(std::size(MULTIPLIER_VALUES));
    for (int i = 0; i < n; ++i) {
        // Centres the row on the bar: five zones of 120 give -240, -120, 0, 120 and 240, which
        // fills the holders' 600. A change to the number or width of the zones needs those 600s
        // changed as well.
        const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * MULTIPLIER_ZONE_WIDTH;
        // Counts inwards from the nearer end: five zones get ranks 0, 1, 2, 1, 0. The std::min
        // below keeps a longer bar within the three colours.
        const int rank = i < n / 2 ? i : n - 1 - i;
        engine::Image* zoneLook = Panel(zones->transform(), fmt::format("Zone{}", i), {MULTIPLIER_ZONE_WIDTH - 4, 80},
                                        {x, 0}, ZONE_COLOURS[std::min(rank, 2)]);
        zoneLook->sprite = "UI/White";
        // The zone's rect spans the full width, so neighbouring zones meet.
        RectTransform::Of(zoneLook->gameObject())->SetSizeDelta({MULTIPLIER_ZONE_WIDTH, 80});
        auto* zone = zoneLook->gameObject()->AddComponent<MultiplierObject>();
        zone->value = MULTIPLIER_VALUES[i];
        zone->valueText = Label(zoneLook->transform(), "Value", "", 40, {MULTIPLIER_ZONE_WIDTH, 70}, {0, 0});
        engine::Image* glow = Panel(glows->transform(), fmt::format("Glow{}", i), {MULTIPLIER_ZONE_WIDTH, 96}, {x, 0},
                                    Color{1, 1, 0.6f, 0.55f});
        glow->sprite = "UI/White";
        zone->highlightValueText = Label(glow->transform(), "Value", "", 46, {MULTIPLIER_ZONE_WIDTH, 80}, {0, 0}, GOLD);
        glow->gameObject()->SetActive(false);
        zone->claimAnimatorObject = SelectedDisplay(zoneLook->transform());
        // Pushed in bar order. The multipliers 1.5 and 2 occur twice, so a name made here does not
        // identify one zone; the pointer stored beside it does.
        detector->zones.push_back({fmt::format("x{}", MULTIPLIER_VALUES[i]), zone, 0, 0});
    }
    detector->glowMultiplayerHolder = glows->transform();
    GameObject* arrow = Node(bar->transform(), "Arrow", {0, ARROW_Y}, {40, 60});
    Panel(arrow->transform(), "Look", {36, 56}, {0, 0}, Color::white())->sprite = "UI/Arrow";
    detector->arrowPointer = RectTransform::Of(arrow);
    detector->arrowPositionHelper = RectTransform::Of(Node(bar->transform(), "ArrowPositionHelper", {0, ARROW_Y}));
    // The swing moves the arrow and lights the glows in one clip.
    screen->arrowAnimator = AnimatorOn(bar, "WinScreenArrow");
    // A tap on the bar itself only counts.
    auto* tap = Node(bar->transform(), "ButtonMultiplier", {0, 0}, {600, 90})->AddComponent<engine::Image>();
    // Fully transparent, since this image is there to give the button its area over the zones and
    // not to be seen.
    tap->color = Color{1, 1, 1, 0};
    screen->buttonMultiplier = tap->gameObject()->AddComponent<engine::Button>();
    return bar;
}

GameObject* BuildWinScreenContent(Transform* parent) {
    engine::Image* backdrop = FullPanel(parent, "Content", BACKDROP);
    Transform* root = backdrop->transform();
    auto* screen = backdrop->gameObject()->AddComponent<WinScreenHelper>();
    backdrop->gameObject()->AddComponent<WinScrAnimEvents>();
    screen->levelText = Label(root, "Level", "", 44, {600, 70}, {0, 480}, Color::white());
    // The two titles share one spot, so only one of them may be active at a time; the English one
    // is left on here.
    GameObject* en = Node(root, "CompletedEN", {0, 390}, {640, 110});
    Label(en->transform(), "Title", "LEVEL COMPLETE!", 66, {640, 110}, {0, 0}, GOLD);
    GameObject* other = Node(root, "CompletedOther", {0, 390}, {640, 110});
    // The label receives a finished string, so its language is the one in force when the screen is
    // built.
    Label(other->transform(), "Title", LanguageHelper::GetTranslation("Level complete!"), 60, {640, 110}, {0, 0}, GOLD);
    other->SetActive(false);
    screen->completedAnimationHolderEN = en;
    screen->completedAnimationHolderOther = other;

    GameObject* first = Node(root, "FirstPart", {0, 0}, {720, 600});
    FirstPartReward(first->transform(), "StarReward", "UI/Star", "+1", -130);
    FirstPartReward(first->transform(), "CoinsReward", "UI/Coin", "", 130);
    // The widget can come back null; the screen is then built without it and winStreakHelper is
    // left unset. The builder centres the widget, so it is moved to its place afterwards.
    if (WinStreakProgressHelper* streak = BuildWinStreakWidget(first->transform())) {
        RectTransform::Of(streak->gameObject())->SetAnchoredPosition({0, 10});
        screen->winStreakHelper = streak;
    }
    screen->firstPartHolder = first;

    GameObject* second = Node(root, "SecondPart", {0, 0}, {720, 800});
    Transform* s = second->transform();
    GameObject* coins = Node(s, "Coins", {0, -50}, {320, 90});
    // The icon hangs on Coins and not on this node, so the animator drives the amount alone, while
    // switching Coins off hides both.
    GameObject* coinsText = Node(coins->transform(), "CoinsText", {30, 0}, {220, 90});
    AnimatorOn(coinsText, "WinScreenCoinsText");
    Panel(coins->transform(), "Icon", {72, 72}, {-100, 0}, Color::white())->sprite = "UI/Coin";
    screen->coinsRewardText = Label(coinsText->transform(), "Amount", "", 56, {220, 90}, {0, 0}, GOLD);
    coins->SetActive(false);
    screen->coinsHolder = coins;
    screen->multiplierHolder = BuildMultiplierBar(s, screen);
    engine::Text* claimValue = nullptr;
    engine::Text* missOutValue = nullptr;
    screen->buttonClaim = ScreenButton(s, "ButtonClaim", "UI/Button", {0, -350}, {440, 120},
                                       LanguageHelper::GetTranslation("Claim"), &claimValue);
    // Relies on ScreenButton creating its visual first: child 0 is the face that carries both
    // texts, so the clip plays on the look and not on the button's own rect.
    AnimatorOn(screen->buttonClaim->transform()->GetChild(0)->gameObject(), "WinScreenClaimButton");
    screen->claimValueText = claimValue;
    screen->buttonMissOut = ScreenButton(s, "ButtonMissOut", "UI/ButtonGrey", {0, -480}, {320, 100},
                                         LanguageHelper::GetTranslation("Miss out"), &missOutValue);
    screen->claimValueMissOutText = missOutValue;
    // Takes the same place and size as the claim button, so the two must not be shown together.
    GameObject* base = Node(s, "BaseButtons", {0, -350}, {440, 120});
    // The returned button is not kept in a field; the name constant from WinScreenHelper is what
    // ties it to the screen.
    ScreenButton(base->transform(), WinScreenHelper::BUTTON_CONTINUE, "UI/Button", {0, 0}, {440, 120},
                 LanguageHelper::GetTranslation("Continue"), nullptr);
    base->SetActive(false);
    screen->baseButtonsHolder = base;
    screen->secondPartHolder = second;
    return backdrop->gameObject();
}

// A coin that rises from the cannon and fades.
GameObject* BuildCoinsGainEffect(Transform* parent) {
    GameObject* go = GameObject::Create("CoinsGain", parent);
    auto* look = go->AddComponent<engine::SpriteRenderer>();
    look->sprite = "UI/Coin";
    look->size = {0.6f, 0.6f};
    look->sortingOrder = 40;
    Transform* t = go->transform();
    // The tween goes on after this function returns, so it keeps the renderer in a Ref and tests
    // it at each step before touching the colour.
    engine::Ref<engine::SpriteRenderer> lookRef(look);
    // `from` is read once, here, and each step writes the whole local position from it, so moving
    // the coin itself during the 0.9 seconds has no lasting effect; move its parent instead. At p
    // 0.5 the coin is 0.6 up and half transparent.
    engine::Tweens::To(t, 0.9f, [t, lookRef, from = t->localPosition()](float p) {
        t->SetLocalPosition({from.x, from.y + 1.2f * p, from.z});
        if (lookRef) lookRef->color.a = 1 - p;
    })->SetEase(engine::Tween::Ease::OutCubic);
    return go;
}

}  // namespace

void RegisterWinScreenTemplates() {
    engine::Templates::Register(WIN_SCREEN_CONTENT, BuildWinScreenContent);
    engine::Templates::Register(COINS_GAIN_EFFECT, BuildCoinsGainEffect);
    MenuBindings::RegisterMethod("WinScreenHelper.OnMenuOpened", &WinScreenHelper::OnMenuOpened);
}

void AddLevelCoins(Transform* cannon) {
    GameObject* scoreObject = GameObject::Create("ScoreBar");
    // The score number and the coin controller below share this one CProgress, so both must be
    // given the same pointer.
    auto* bar = scoreObject->AddComponent<CProgress>();
    scoreObject->AddComponent<ScoreNumber>()->progress = bar;
    GameObject* effects = GameObject::Create("CoinsGainEffects");
    GameObject* effect = GameObject::Create("CoinsGainEffect", effects->transform());
    effect->SetActive(false);
    auto* coins = GameObject::Create("CurrencyProgressionController")->AddComponent<CurrencyProgressionController>();
    coins->cprogress = bar;
    coins->dragonTransform = cannon;
    coins->coinsGainEffect = effect;
    // Given by name with no builder of its own, so RegisterWinScreenTemplates has to run before
    // the first coin is spawned.
    coins->coinsGainEffectTemplate = engine::Prefab{COINS_GAIN_EFFECT, {}};
}

}  // namespace scenes
