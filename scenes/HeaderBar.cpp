/*
 * Builds the header with the coin, star and life counters and returns its controller. BuildHeader
 * loads the shared coin and star variables and gives the same objects to the saving manager, the
 * controller and the counters, so the counters' texts follow them through their change events. The
 * three counter builders fill the controller's fields while the root is still inactive, and
 * activation comes last. Lives take another path: their texts go to the controller and an
 * animation helper, not to a variable listener.
 */
#include "scenes/HeaderBar.h"

#include "core/GameEventListener.h"
#include "core/IntVariable.h"
#include "core/PlayerPrefsVariableManager.h"
#include "economy/LifeSO.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/AnimatedPanelLook.h"
#include "scenes/UiParts.h"
#include "screens/HeaderAnimEvents.h"
#include "screens/HeaderAnimationHelper.h"
#include "screens/HeaderController.h"
#include "screens/LifeHeaderAnimationHelper.h"
#include "screens/TextRefresher.h"

namespace scenes {
using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

constexpr float BAR_WIDTH = 720;
constexpr float BAR_HEIGHT = 110;

engine::Animator* AnimatorOn(GameObject* go, const char* controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(engine::Animator::LoadController(controller));
    return animator;
}

// The text shows the variable's value in the "N0" form, now and on each change.
void FollowVariable(engine::Text* text, IntVariable* variable) {
    // Works in three degrees: without a variable the text stays as it was built, without an event
    // it shows the present value once, and with an event it also follows later changes.
    auto* refresher = text->gameObject()->AddComponent<TextRefresher>();
    refresher->usingTextmeshPro = false;
    refresher->currencyFormat = true;
    refresher->textComponentRegular = text;
    if (!variable) return;
    // The listener acts only when the event is next raised, so the present value is written
    // directly here.
    text->text = TextRefresher::FormatN0(variable->Value());
    if (!variable->gameEvent) return;
    auto* listener = text->gameObject()->AddComponent<GameEventListener>();
    listener->Event = variable->gameEvent;
    // The callback holds a checked reference and not the raw pointer, so an event raised after the
    // refresher is destroyed is ignored.
    engine::Ref<TextRefresher> self(refresher);
    listener->ResponseWithIntParameter.AddListener([self](int value) {
        if (self) self->RefreshText(value);
    });
}

// A counter's box: a dark rounded panel with its icon at the left end.
engine::Image* CounterBox(Transform* parent, const std::string& name, float x, float width,
                          const std::string& iconSprite) {
    // The white tint leaves the sprite's own colours unchanged. The icon is centred 10 inside the
    // left edge: for a width of 210 that is x -95, so a 70 wide icon hangs 25 out of the box.
    engine::Image* box = Panel(parent, name, {width, 64}, {x, 0}, Color::white());
    box->sprite = "UI/Counter";
    Picture(box->transform(), "Icon", iconSprite, {70, 70}, {-width / 2 + 10, 0});
    return box;
}

// The coin counter: its first child holds the number and the plus button.
HeaderAnimationHelper* BuildCoins(Transform* bar, HeaderController* header, IntVariable* coins) {
    // Returns the helper because the controller stores it. The number and the plus button share a
    // stretched holder, while the gain text hangs directly under the box and so doesn't depend on
    // that holder.
    engine::Image* box = CounterBox(bar, "Coins", -215, 210, "UI/Coin");
    GameObject* counter = box->gameObject();
    GameObject* holder = GameObject::Create("CoinsHolder", counter->transform());
    engine::RectTransform::Of(holder)->Stretch();
    engine::Text* amount = Label(holder->transform(), "Amount", "0", 34, {120, 56}, {5, 0});
    engine::Image* plus =
        Picture(holder->transform(), HeaderController::COINS_PLUS_BUTTON, "UI/Plus", {52, 52}, {95, 0});
    // The button isn't handed to the controller by pointer; the name constant taken from
    // HeaderController is what identifies it.
    plus->gameObject()->AddComponent<engine::Button>();
    // Starts with alpha 0, so the text is active but can't be seen until its opacity is raised.
    engine::Text* plusAmount = Label(counter->transform(), "PlusAmount", "", 30, {160, 40}, {10, -56},
                                     Color{1, 0.9f, 0.3f, 0});
    plusAmount->gameObject()->AddComponent<AnimatedPanelLook>()->kind = AnimatedPanelLook::Kind::PopText;

    auto* helper = counter->AddComponent<HeaderAnimationHelper>();
    helper->animator = AnimatorOn(counter, "HeaderCoins");
    helper->plusAmountText = plusAmount;
    helper->amountText = amount;
    helper->audioSource = counter->AddComponent<engine::AudioSource>();
    // The event component sits on the same object as the animator and gets the amount text, so it
    // can reach both the number and the controller.
    auto* events = counter->AddComponent<HeaderAnimEvents>();
    events->headerController = header;
    events->valueText = amount;

    FollowVariable(amount, coins);
    return helper;
}

// Stars have no animation helper or event component; the controller receives the text and the
// animator directly.
void BuildStars(Transform* bar, HeaderController* header, IntVariable* stars) {
    engine::Image* box = CounterBox(bar, "Stars", 20, 150, "UI/Star");
    engine::Text* text = Label(box->transform(), "Amount", "0", 34, {100, 56}, {15, 0});
    header->starsText = text;
    header->starsAnimator = AnimatorOn(box->gameObject(), "HeaderStars");
    FollowVariable(text, stars);
}

void BuildLives(Transform* bar, HeaderController* header) {
    engine::Image* box = CounterBox(bar, HeaderController::LIVES_HOLDER, 220, 190, "UI/Life");
    GameObject* holder = box->gameObject();
    // Relies on CounterBox naming its picture "Icon". The number is placed under that heart, so it
    // moves and hides with it.
    Transform* heart = holder->transform()->Find("Icon");
    header->livesAmountText = Label(heart, "LivesAmount", "5", 34, {60, 56}, {0, 0});
    // For a box 190 wide the heart lies at -95 + 10 = -85, so this picture of the same size covers
    // it exactly. It starts hidden.
    header->unlimitedIcon = Picture(holder->transform(), "Unlimited", "UI/Unlimited", {70, 70}, {-85, 0});
    header->unlimitedIcon->gameObject()->SetActive(false);
    header->timerText = Label(holder->transform(), "Timer", "", 28, {100, 56}, {5, 0});
    engine::Image* plus = Picture(holder->transform(), "Plus", "UI/Plus", {52, 52}, {83, 0});
    header->plusIcon = plus;
    header->moreLivesButton = plus->gameObject()->AddComponent<engine::Button>();

    auto* helper = holder->AddComponent<LifeHeaderAnimationHelper>();
    // The controller and the helper share one animator, so a state started by either is seen by
    // both.
    header->livesAnimator = helper->animator = AnimatorOn(holder, "HeaderLives");
    helper->amountText = header->livesAmountText;
    helper->timerText = header->timerText;
    auto* events = holder->AddComponent<HeaderAnimEvents>();
    events->headerController = header;
    events->valueText = header->livesAmountText;
}

}  // namespace

// The flag is only passed on to the controller; the objects built are the same either way.
HeaderController* BuildHeader(bool visibleFromStart) {
    auto* coins = engine::Resources::Load<IntVariable>("Variables/TotalCoins");
    auto* stars = engine::Resources::Load<IntVariable>("Variables/TotalStars");

    // The balances are loaded on the scene's first frame and saved on pause and at its end.
    GameObject* managers = GameObject::Create("PlayerPrefsVariableManager");
    auto* variables = managers->AddComponent<PlayerPrefsVariableManager>();
    // Coins come first in this list, and the start values below hold a single entry, for the
    // coins.
    variables->intVariables = {coins, stars};
    variables->intStartValues = {engine::Resources::Load<IntVariable>("Variables/StartCoins")};

    GameObject* canvas = ScreenCanvas("HeaderCanvas", HEADER_ORDER);
    // Built inactive so that the header wakes with every reference in place.
    GameObject* root = GameObject::Create("Header", canvas->transform());
    root->SetActive(false);
    engine::RectTransform::Of(root)->Stretch();
    auto* header = root->AddComponent<HeaderController>();
    header->coinsSO = coins;
    header->starsSO = stars;
    header->lifeSO = LifeSO::Get();
    header->headerVisibleFromStart = visibleFromStart;

    // The bar is the header's first child and carries the arrival and departure.
    engine::Image* bar = Panel(root->transform(), "Bar", {BAR_WIDTH, BAR_HEIGHT}, {0, 640 - BAR_HEIGHT / 2},
                               Color::white());
    // The bar is 110 high and centred at 640 - 55 = 585, so its top edge lies at 640.
    bar->sprite = "UI/Header";
    AnimatorOn(bar->gameObject(), "HeaderBar");
    bar->gameObject()->AddComponent<AnimatedPanelLook>()->kind = AnimatedPanelLook::Kind::HeaderSlide;

    // The builders need the controller to exist already, since they write its fields and store its
    // address in the event components.
    header->coinsAnimationHelper = BuildCoins(bar->transform(), header, coins);
    BuildStars(bar->transform(), header, stars);
    BuildLives(bar->transform(), header);
    // Must stay last: this is the moment the header wakes, so a new reference has to be assigned
    // above it.
    root->SetActive(true);
    return header;
}

}  // namespace scenes
