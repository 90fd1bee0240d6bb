/*
 * Builds the contents of the three menus around losing or leaving a level: the failed popup, the
 * lose screen and the quit popup. Each template finds its helper component on the menu object,
 * lays out the parts and stores pointers to them in the helper, which then has the texts to fill
 * and the buttons to answer. The buttons get no listeners here, and parts that depend on the
 * outcome start empty or hidden. Registration ties templates, helpers and open or close handlers
 * to the names menus use, so it must come before any of these menus is opened.
 */
#include "scenes/LossScreenObjects.h"

#include "core/LanguageChangedTextListener.h"
#include "economy/OnLoseOffersController.h"
#include "economy/PrePlayBoosterHelper.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/WinStreakProgressHelper.h"
#include "scenes/AnimatedPanelLook.h"
#include "scenes/BoosterSlotObjects.h"
#include "scenes/UiParts.h"
#include "scenes/WinStreakTemplates.h"
#include "screens/LevelFailedPopupHelper.h"
#include "screens/LoseScreenHelper.h"
#include "screens/MenuBindings.h"
#include "screens/QuitPopupHelper.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color WINDOW{0.10f, 0.12f, 0.22f, 0.97f};
constexpr Color ROW{0.16f, 0.19f, 0.32f, 1};
constexpr Color GREEN{0.20f, 0.62f, 0.30f, 1};
constexpr Color BLUE{0.20f, 0.45f, 0.80f, 1};
constexpr Color RED{0.80f, 0.22f, 0.22f, 1};
constexpr Color GOLD{1.0f, 0.80f, 0.25f, 1};

// A text that follows the selected language when it has a key.
engine::Text* Words(engine::Transform* parent, const std::string& name, const std::string& key, int size,
                    Vector2 box, Vector2 at, Color colour = Color::white()) {
    // The key doubles as the first text, so the label reads sensibly in English before a
    // translation is set.
    engine::Text* text = Label(parent, name, key, size, box, at, colour);
    text->gameObject()->AddComponent<LanguageChangedTextListener>();
    // An empty key gets no LocalizedText, which leaves the text free to be set by code.
    if (!key.empty()) text->gameObject()->AddComponent<engine::LocalizedText>()->SetKey(key);
    return text;
}

// A button whose caption follows the language. LabelledButton makes a plain caption, so that one
// is left empty and switched off, and a translated "Caption" of the button's full size is laid
// over it.
engine::Button* KeyButton(engine::Transform* parent, const std::string& name, const std::string& key, Vector2 box,
                          Vector2 at, Color colour) {
    engine::Button* button = LabelledButton(parent, name, "", box, at, colour);
    // Finds the plain caption by its name "Text"; if there is none, nothing needs hiding.
    if (engine::Transform* label = button->transform()->Find("Text")) label->gameObject()->SetActive(false);
    Words(button->transform(), "Caption", key, 30, box, {0, 0});
    return button;
}

// One goal row: 0 label, 1 icon, 2 value, 3 large icon, then the two marks.
GameObject* GoalRow(engine::Transform* holder, int index, float y) {
    // Rows are numbered from 0 here. The caller's y gives 82, 0 and -82, which leaves gaps of 6
    // between rows 76 high.
    engine::Image* row = Panel(holder, "Row" + std::to_string(index), {500, 76}, {0, y}, ROW);
    engine::Transform* t = row->transform();
    Label(t, "Label", "", 24, {200, 60}, {-120, 0});
    Picture(t, "Icon", "", {56, 56}, {-215, 0});
    Label(t, "Value", "", 28, {140, 60}, {80, 0}, GOLD);
    // Shares its centre with the small icon, so it starts hidden; it is still created, because it
    // must hold index 3 ahead of the marks.
    Picture(t, "LargeIcon", "", {70, 70}, {-215, 0})->gameObject()->SetActive(false);
    // Both marks lie on the same spot and both start switched on; only the hidden row keeps them
    // from showing together.
    Picture(t, "Checkmark", "UI/Check", {52, 52}, {210, 0});
    Picture(t, "Failed", "UI/Close", {52, 52}, {210, 0});
    row->gameObject()->SetActive(false);
    return row->gameObject();
}

// The level-failed popup: title over a coloured header, the goal rows, the
// boosters, the streak crate and the try-again offer, then the two buttons.
GameObject* LevelFailedContent(engine::Transform* menu) {
    // Taken from the menu and not from the content, so the component must be there before the
    // template runs. If it is not, the popup is built but left unwired.
    auto* helper = menu->gameObject()->GetComponent<LevelFailedPopupHelper>();
    engine::Image* window = Panel(menu, "Content", {620, 980}, {0, 0}, WINDOW);
    engine::Transform* w = window->transform();
    // Lies behind the header, being made first, and shows a rim of 6 on each side when switched
    // on: 600 by 118 against 588 by 106.
    engine::Image* outline = Panel(w, "HeaderOutline", {600, 118}, {0, 420}, Color::white());
    outline->gameObject()->SetActive(false);
    engine::Image* header = Panel(w, "Header", {588, 106}, {0, 420}, {0.25f, 0.35f, 0.62f, 1});
    // Only a picture of an X inside the header, handed over as an image. The button that closes is
    // the separate ButtonClose at the window's corner.
    engine::Image* headerX = Panel(header->transform(), "HeaderX", {70, 70}, {-240, 0}, {0.18f, 0.26f, 0.50f, 1});
    Label(headerX->transform(), "X", "x", 40, {70, 70}, {0, 0});
    engine::Text* title = Label(header->transform(), "LevelName", "", 40, {420, 80}, {10, 0});
    Words(w, "Failed", "Level failed", 34, {520, 50}, {0, 335}, {1.0f, 0.55f, 0.5f, 1});

    GameObject* parts = Element("MissionParts", w, {0, 180}, {520, 250});
    for (int i = 0; i < 3; ++i)
        GoalRow(parts->transform(), i, 82 - 82.0f * static_cast<float>(i));

    GameObject* boosters = Element("Boosters", w, {0, -20}, {520, 140});
    // Null until BuildBoosterSlots fills them, so the helper never receives an unset pointer.
    PrePlayBoosterHelper* slots[3] = {};
    BuildBoosterSlots(boosters->transform(), {0, 0}, true, slots);
    engine::Button* info = LabelledButton(boosters->transform(), "BoostersInfo", "?", {56, 56}, {265, 50}, BLUE);

    WinStreakProgressHelper* streak = BuildWinStreakWidget(w);
    // The widget is placed by its builder first and moved here; a null widget is skipped and
    // passed on as null.
    if (streak) engine::RectTransform::Of(streak->gameObject())->SetAnchoredPosition({0, -205});

    GameObject* offer = Element("TryAgainOffer", w, {0, -250}, {520, 90});
    offer->SetActive(false);

    engine::Button* tryAgain = KeyButton(w, "ButtonTryAgain", "Try again", {420, 96}, {0, -380}, GREEN);
    engine::Button* close = LabelledButton(w, "ButtonClose", "x", {70, 70}, {270, 455}, RED);
    if (helper) {
        helper->levelName = title;
        helper->headerImage = header;
        helper->headerXimage = headerX;
        helper->headerImageOutline = outline;
        helper->missionPartsHolder = parts;
        helper->boosterHelper1 = slots[0];
        helper->boosterHelper2 = slots[1];
        helper->boosterHelper3 = slots[2];
        helper->boosterInfoButton = info;
        helper->winStreakProgressHelper = streak;
        helper->tryAgainButton = tryAgain;
        helper->closeButton = close;
    }
    return window->gameObject();
}

// The lose screen: the failed title (an English and a translated one), the
// level, the heart lost, the coins that could have been won with the regain
// button, and the restart and map buttons below.
GameObject* LoseScreenContent(engine::Transform* menu) {
    // As in the failed popup, a menu without its helper still gets its screen, only unwired.
    auto* helper = menu->gameObject()->GetComponent<LoseScreenHelper>();
    engine::Image* screen = Panel(menu, "Content", {720, 1280}, {0, 0}, {0.12f, 0.08f, 0.16f, 1});
    engine::Transform* s = screen->transform();
    // Two titles share one place. This one is fixed English with its own wording; the other is
    // translated and starts hidden. The helper holds both, so it can swap them without moving
    // anything.
    GameObject* titleEN = Label(s, "FailedAnimationEN", "LEVEL FAILED", 64, {640, 110}, {0, 470}, {1.0f, 0.45f, 0.4f, 1})
                              ->gameObject();
    GameObject* titleOther = Words(s, "FailedAnimationOther", "Level failed", 56, {640, 110}, {0, 470},
                                   {1.0f, 0.45f, 0.4f, 1})
                                 ->gameObject();
    titleOther->SetActive(false);
    engine::Text* level = Label(s, "LevelText", "", 40, {400, 70}, {0, 370});
    GameObject* heart = Picture(s, "Heart", "UI/Heart", {130, 130}, {0, 220})->gameObject();
    Label(heart->transform(), "Minus", "-1", 36, {100, 60}, {90, -40});
    // The object's name comes from the helper's constant, so code that looks it up by that
    // constant finds it even if the name changes.
    engine::Text* could = Words(s, LoseScreenHelper::YOU_COULD_HAVE_WON, "You could have won", 32, {560, 60}, {0, 70});
    // The amount is child 0 and the coin child 1; the amount reads 0 until it is set.
    GameObject* coins = Element("CoinsHolder", s, {0, -20}, {300, 90});
    Label(coins->transform(), "Amount", "0", 48, {180, 80}, {40, 0}, GOLD);
    Picture(coins->transform(), "Coin", "UI/Coin", {70, 70}, {-90, 0});
    // Has no caption of its own: the plain one is switched off and the face below carries the
    // texts.
    engine::Button* regain = LabelledButton(s, "ButtonRegainCurrency", "", {360, 100}, {0, -150}, BLUE);
    if (engine::Transform* caption = regain->transform()->Find("Text")) caption->gameObject()->SetActive(false);
    // The first child plays "Clicked" when pressed.
    engine::Image* face = Panel(regain->transform(), "Face", {360, 100}, {0, 0}, BLUE);
    // LabelledButton has already added its caption, so the face would come after it. Moving it to
    // index 0 makes it the first child, where the animator is expected.
    face->transform()->SetSiblingIndex(0);
    auto* faceAnimator = face->gameObject()->AddComponent<engine::Animator>();
    faceAnimator->SetController(engine::Animator::LoadController("RegainButton"));
    // The look sits on the face beside its animator, so the pop carries the labels along as the
    // face's children while the button itself stays put.
    face->gameObject()->AddComponent<AnimatedPanelLook>()->kind = AnimatedPanelLook::Kind::Pop;
    Label(face->transform(), "Video", "|>", 30, {60, 60}, {-130, 0});
    engine::Text* percent = Label(face->transform(), "RegainPercent", "", 32, {260, 80}, {20, 0});

    engine::Button* restart = KeyButton(s, "ButtonRestart", "Try again", {300, 100}, {160, -420}, GREEN);
    engine::Button* map = KeyButton(s, "ButtonMap", "Map", {300, 100}, {-160, -420}, {0.45f, 0.45f, 0.55f, 1});
    if (helper) {
        helper->levelText = level;
        helper->heart = heart;
        helper->youCouldHaveWonText = could->gameObject();
        helper->coinsHolder = coins;
        helper->buttonRegainCurrency = regain;
        helper->regainPercentText = percent;
        // Restart and map are each handed over twice, once as an object to show or hide and once
        // as a button to listen to.
        helper->buttonRestart = restart->gameObject();
        helper->buttonRestartNew = restart;
        helper->buttonMap = map->gameObject();
        helper->buttonMapButton = map;
        helper->failedAnimationHolderEN = titleEN;
        helper->failedAnimationHolderOther = titleOther;
    }
    return screen->gameObject();
}

// The quit popup: what leaving costs, the streak warning with its crate, stay and quit.
GameObject* QuitPopupContent(engine::Transform* menu) {
    // Read before the layout and used only at the end, where a null skips the wiring.
    auto* helper = menu->gameObject()->GetComponent<QuitPopupHelper>();
    engine::Image* window = Panel(menu, "Content", {600, 620}, {0, 0}, WINDOW);
    engine::Transform* w = window->transform();
    Words(w, "Title", "Leave the level?", 40, {520, 70}, {0, 240});
    Words(w, "LoseLife", "You will lose a life", 28, {520, 60}, {0, 160});
    Picture(w, "Heart", "UI/Heart", {90, 90}, {0, 80});
    // Groups the warning text and the crate, so one switch shows or hides both. It starts hidden,
    // since not every player has a streak to lose.
    GameObject* warning = Element("YouWillLose", w, {0, -40}, {520, 130});
    Words(warning->transform(), "Warning", "You will lose your streak crate", 26, {360, 90}, {-70, 0}, GOLD);
    // Has no sprite yet; the helper gets the image itself to put the right crate in.
    engine::Image* crate = Picture(warning->transform(), "Crate", "", {100, 100}, {200, 0});
    warning->SetActive(false);
    // Stay is on the left and leave on the right; at x -135 and 135 with a width of 240 they are
    // 30 apart.
    engine::Button* stay = KeyButton(w, "ButtonStay", "Stay", {240, 96}, {-135, -220}, GREEN);
    engine::Button* quit = KeyButton(w, "ButtonQuit", "Leave", {240, 96}, {135, -220}, RED);
    if (helper) {
        helper->stayButton = stay;
        helper->quitButton = quit;
        helper->youWillLoseHolder = warning;
        helper->youWillLoseRefImage = crate;
    }
    return window->gameObject();
}

}  // namespace

// Each helper needs two ties: the component name, which puts it on the menu, and the handler
// names, which call it when the menu opens or closes. The lose screen registers only an opening
// handler. The strings must match those in the menu files exactly.
void RegisterLossScreenTemplates() {
    engine::Templates::Register(LEVEL_FAILED_CONTENT, LevelFailedContent);
    engine::Templates::Register(LOSE_SCREEN_CONTENT, LoseScreenContent);
    engine::Templates::Register(QUIT_POPUP_CONTENT, QuitPopupContent);
    MenuBindings::RegisterComponent("LevelFailedPopupHelper",
                                    [](GameObject* menu) { menu->AddComponent<LevelFailedPopupHelper>(); });
    MenuBindings::RegisterComponent("LoseScreenHelper", [](GameObject* menu) { menu->AddComponent<LoseScreenHelper>(); });
    MenuBindings::RegisterComponent("QuitPopupHelper", [](GameObject* menu) { menu->AddComponent<QuitPopupHelper>(); });
    MenuBindings::RegisterMethod("LevelFailedPopupHelper.OnMenuOpened", &LevelFailedPopupHelper::OnMenuOpened);
    MenuBindings::RegisterMethod("LevelFailedPopupHelper.OnMenuClosed", &LevelFailedPopupHelper::OnMenuClosed);
    MenuBindings::RegisterMethod("LoseScreenHelper.OnMenuOpened", &LoseScreenHelper::OnMenuOpened);
    MenuBindings::RegisterMethod("QuitPopupHelper.OnMenuOpened", &QuitPopupHelper::OnMenuOpened);
    MenuBindings::RegisterMethod("QuitPopupHelper.OnMenuClosed", &QuitPopupHelper::OnMenuClosed);
}

// Puts the offers controller on an object of its own, independent of the menus. Each call creates
// another one, so once per scene is enough.
void AddLoseOffers() {
    GameObject::Create("OnLoseOffersController")->AddComponent<OnLoseOffersController>();
}

}  // namespace scenes
