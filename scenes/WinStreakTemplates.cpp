/*
 * Builds the win-streak widget and the info popup as object trees and wires them to their
 * components. In the widget, the same animators go to two places: WinStreakProgressHelper, which
 * holds the game side, and WinStreakLook, which draws from their states. Widgets come either from
 * the registered template, with default options, or from BuildWinStreakWidget, which carries the
 * caller's options into the same builder. The popup reads its crate rows from the shared config
 * while it is being built.
 */
#include "scenes/WinStreakTemplates.h"

#include <fmt/format.h>

#include "core/LanguageHelper.h"
#include "engine/Animator.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/WinStreakAnimEvents.h"
#include "progression/WinStreakConfigSO.h"
#include "progression/WinStreakInfoPopupHelper.h"
#include "progression/WinStreakPowerSO.h"
#include "progression/WinStreakProgressHelper.h"
#include "scenes/UiParts.h"
#include "scenes/WinStreakLook.h"
#include "screens/Menu.h"
#include "screens/MenuBindings.h"

namespace scenes {
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

const Color STREAK_GOLD{1, 0.84f, 0.3f, 1};
const Color WIDGET_BACK{0.12f, 0.16f, 0.3f, 0.92f};

engine::Animator* AnimatorOn(GameObject* go, const char* controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(engine::Animator::LoadController(controller));
    return animator;
}

// Crates are numbered from 1 here and in the loops below, while the arrays that hold their parts
// start at 0.
std::string CrateSprite(int crate) { return fmt::format("WinStreak/Crate{}", crate); }

// The components are linked by pointer as the tree grows, and the helper is added last, when each
// part it needs exists. The root gets two children, the content first and the lock holder second,
// and that order must stay.
GameObject* BuildWidget(Transform* parent, WinStreakWidgetOptions options) {
    GameObject* root = Element("WinStreak", parent, {0, 0}, {480, 190});
    auto* look = root->AddComponent<WinStreakLook>();
    look->widget = AnimatorOn(root, "WinStreakWidget");
    look->widgetGroup = root->AddComponent<engine::CanvasGroup>();

    // The first child is the widget proper; a locked widget that shows no lock hides it.
    engine::Image* content = Panel(root->transform(), "Content", {480, 190}, {0, 0}, WIDGET_BACK);
    content->sprite = "UI/Panel";
    Label(content->transform(), "Title", LanguageHelper::GetTranslation("Win Streak"), 34, {300, 44}, {0, 66},
          STREAK_GOLD);

    GameObject* crates = Element("Crates", content->transform(), {-40, 4}, {330, 90});
    look->crates = AnimatorOn(crates, "WinStreakCrates");
    // Places the crates at x -110, 0 and 110. The order of the pushes matters: WinStreakLook takes
    // entry i as crate i + 1, so a crate skipped here would shift the ones after it.
    for (int crate = 1; crate <= 3; ++crate) {
        engine::Image* image = Panel(crates->transform(), fmt::format("Crate{}", crate), {84, 84},
                                     {-110.0f + 110.0f * static_cast<float>(crate - 1), 0}, Color::white());
        image->sprite = CrateSprite(crate);
        look->crateImages.emplace_back(image);
    }
    engine::Text* counter = Label(content->transform(), "Counter", "0/3", 40, {100, 56}, {180, 4});
    // Sits on the same object as the crates' animator and writes to the counter through
    // progressText; "0/3" is just the text it starts with.
    auto* events = crates->AddComponent<WinStreakAnimEvents>();
    events->progressText = counter;
    events->winStreakConfigSO = WinStreakConfigSO::Get();

    engine::Image* bar = Panel(content->transform(), "Bar", {400, 24}, {0, -62}, Color::white());
    bar->sprite = "UI/Bar";
    engine::Image* fill = Panel(bar->transform(), "Fill", {400, 24}, {0, 0}, Color::white());
    fill->sprite = "UI/BarFill";
    // The look changes the bar through the fill amount, which has an effect only on an image of
    // the Filled type. It starts at 0, so the bar is empty until the first state is drawn.
    fill->type = engine::Image::Type::Filled;
    fill->SetFillAmount(0);
    // The animator is on the bar, while the image it stands for is the child; WinStreakLook needs
    // both links to draw.
    look->fill = AnimatorOn(bar->gameObject(), "WinStreakFill");
    look->fillImage = fill;

    engine::Button* info = LabelledButton(content->transform(), "InfoButton", "", {56, 56}, {206, 66}, Color::white());
    if (auto* image = info->GetComponent<engine::Image>()) image->sprite = "WinStreak/Info";
    // A separate object from the button's own image, because the helper is given the icon and the
    // button as two parts it can handle apart.
    engine::Image* icon = Panel(info->transform(), "Icon", {30, 30}, {0, 0}, Color::white());
    icon->sprite = "WinStreak/InfoIcon";

    // The lock cover over everything; its first child plays "Unlocking".
    GameObject* locked = Element("Locked", root->transform(), {0, 0}, {480, 190});
    engine::Image* cover = Panel(locked->transform(), "Cover", {480, 190}, {0, 0}, Color{0.1f, 0.1f, 0.14f, 0.9f});
    cover->sprite = "UI/Panel";
    // Animator and canvas group share the cover object, so fading it takes the padlock and the
    // caption along. The holder around it is what the helper gets as lockedHolder.
    look->cover = AnimatorOn(cover->gameObject(), "WinStreakLock");
    look->coverGroup = cover->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Image* padlock = Panel(cover->transform(), "Padlock", {70, 70}, {0, 30}, Color::white());
    padlock->sprite = "UI/Lock";
    engine::Text* caption = Label(cover->transform(), "UnlocksAt", "", 32, {440, 50}, {0, -48});

    auto* helper = root->AddComponent<WinStreakProgressHelper>();
    helper->winStreakConfigSO = WinStreakConfigSO::Get();
    helper->winStreakAnimator = look->widget;
    helper->cratesAnimator = look->crates;
    helper->progressBarAnimator = look->fill;
    helper->infoButton = info;
    helper->infoButtonIcon = icon->gameObject();
    helper->lockedHolder = locked;
    helper->unlocksAtText = caption;
    // Options are copied in while the tree is still being built, so a caller does not have to
    // change a finished widget.
    helper->showInfoButton = options.showInfoButton;
    helper->dontShowLockedState = options.dontShowLockedState;
    helper->logLevelStartEvent = options.logLevelStartEvent;
    return root;
}

// One row per crate: its picture, its powers and the highlight of the current one.
GameObject* BuildInfoPopupContent(Transform* parent) {
    engine::Image* panel = Panel(parent, "Content", {600, 760}, {0, 0}, Color::white());
    panel->sprite = "UI/Popup";
    auto* helper = panel->gameObject()->AddComponent<WinStreakInfoPopupHelper>();
    engine::Button* close = LabelledButton(panel->transform(), "ButtonClose", "", {72, 72}, {270, 350}, Color::white());
    if (auto* image = close->GetComponent<engine::Image>()) image->sprite = "UI/Close";
    // The handler keeps a Ref to the panel and looks for the Menu above it at the time of the
    // click, since the content does not know its menu while it is built. With the panel gone or no
    // Menu above it, the click does nothing.
    close->onClick.AddListener([popup = engine::Ref<GameObject>(panel->gameObject())] {
        if (Menu* menu = popup ? popup->GetComponentInParent<Menu>() : nullptr) menu->CloseMenu();
    });
    // Must not be null: the rows below read their powers from it directly.
    WinStreakConfigSO* config = WinStreakConfigSO::Get();
    helper->winStreakConfigSO = config;
    Label(panel->transform(), "Title", LanguageHelper::GetTranslation("Win Streak"), 54, {540, 80}, {0, 320},
          Color{0.36f, 0.2f, 0.1f, 1});
    engine::Text* about = Label(panel->transform(), "Description",
                                LanguageHelper::GetTranslation("WinStreak_Description"), 30, {540, 110}, {0, 220},
                                Color{0.3f, 0.22f, 0.18f, 1});
    about->bestFit = true;
    for (int crate = 1; crate <= 3; ++crate) {
        // Rows are centred at y 90, -60 and -210; with a height of 130 that leaves 20 between
        // them.
        const float y = 90 - 150.0f * static_cast<float>(crate - 1);
        engine::Image* row = Panel(panel->transform(), fmt::format("Crate{}", crate), {540, 130}, {0, y},
                                   Color{0.36f, 0.25f, 0.18f, 0.18f});
        engine::Image* highlight = Panel(row->transform(), "Selected", {556, 146}, {0, 0}, Color{1, 1, 1, 0.55f});
        highlight->sprite = "WinStreak/Highlight";
        highlight->gameObject()->SetActive(false);
        // Stored under crate - 1 and hidden, so no row is marked until the helper switches one on.
        helper->selectedCrates[static_cast<size_t>(crate - 1)] = highlight->gameObject();
        engine::Image* picture = Panel(row->transform(), "Picture", {100, 100}, {-200, 0}, Color::white());
        picture->sprite = CrateSprite(crate);
        Label(row->transform(), "Wins", LanguageHelper::GetTranslation(fmt::format("WinStreak_Wins{}", crate)), 28,
              {150, 40}, {-80, 0}, Color{0.3f, 0.22f, 0.18f, 1});
        const auto& powers = config->PowersOfCrate(crate);
        // Powers sit at x 40, 126 and 212, each 76 wide with 10 between. Three fit: a fourth,
        // centred at 298, would lie past the row's edge at 270.
        for (size_t p = 0; p < powers.size(); ++p) {
            engine::Image* power = Panel(row->transform(), fmt::format("Power{}", p + 1), {76, 76},
                                         {40 + 86.0f * static_cast<float>(p), 0}, Color::white());
            // A null entry still gets its panel, so the powers after it keep their places.
            power->sprite = powers[p] ? powers[p]->GetThumb(power) : "";
        }
    }
    return panel->gameObject();
}

}  // namespace

// The prefab has no name, only a builder that captures the options by value. Returns null if
// nothing was instantiated, so callers have to test the result.
WinStreakProgressHelper* BuildWinStreakWidget(Transform* parent, WinStreakWidgetOptions options) {
    GameObject* root =
        engine::Instantiate(engine::Prefab{{}, [options](Transform* p) { return BuildWidget(p, options); }}, parent);
    return root ? root->GetComponent<WinStreakProgressHelper>() : nullptr;
}

void RegisterWinStreakTemplates() {
    // An empty options value leaves all three switches false; a screen that needs one of them goes
    // through BuildWinStreakWidget.
    engine::Templates::Register(WIN_STREAK_WIDGET_TEMPLATE, [](Transform* parent) { return BuildWidget(parent, {}); });
    engine::Templates::Register(WIN_STREAK_INFO_POPUP_TEMPLATE, BuildInfoPopupContent);
    MenuBindings::RegisterMethod("WinStreakInfoPopupHelper.OnMenuOpened", &WinStreakInfoPopupHelper::OnMenuOpened);
}

}  // namespace scenes
