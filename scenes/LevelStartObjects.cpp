/*
 * Builds the map's level button and the contents of two popups, then hands the finished parts to
 * the components that drive them. The popup builders are templates that run with the menu object
 * as parent: the level-start one looks up the PowersPopupHelper already on that menu and fills its
 * fields, while the booster list needs no helper because it never changes after it is built.
 * Everything that depends on the level, such as title, goals and badge, is created empty or hidden
 * here. RegisterLevelStartTemplates has to run before a menu asks for these templates, components
 * or handlers by name.
 */
#include "scenes/LevelStartObjects.h"

#include <fmt/format.h>

#include "core/LanguageHelper.h"
#include "economy/BoosterDataSO.h"
#include "economy/PrePlayBoosterHelper.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/PrePlayBoosterGameplayHandler.h"
#include "progression/WinStreakProgressHelper.h"
#include "scenes/BoosterSlotObjects.h"
#include "scenes/UiParts.h"
#include "scenes/WinStreakTemplates.h"
#include "screens/LevelButton.h"
#include "screens/MenuBindings.h"
#include "screens/MenuManager.h"
#include "screens/PowersPopupHelper.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

const Color TITLE_BROWN{0.36f, 0.2f, 0.1f, 1};
const Color ROW_TEXT{0.3f, 0.22f, 0.18f, 1};
const Color HEADER_PLAIN{0.98f, 0.66f, 0.15f, 1};

// A close button at the popup's corner; it closes the menu it stands in (the template's parent).
engine::Button* CloseButton(Transform* panel, Transform* menu, Vector2 at) {
    // The caption stays empty because the "x" is added as a label of its own. White leaves the
    // sprite's colours untinted.
    engine::Button* close = LabelledButton(panel, "ButtonClose", "", {74, 74}, at, Color::white());
    if (auto* x = close->GetComponent<engine::Image>()) x->sprite = "UI/ButtonRed";
    Label(close->transform(), "X", "x", 40, {74, 74}, {0, 0});
    // The menu's name is read once, now, and the click closes by that name, so the listener holds
    // no pointer to the menu. The manager is looked up at the click; without one the click does
    // nothing.
    close->onClick.AddListener([name = menu->gameObject()->name()] {
        if (MenuManager* menus = MenuManager::Instance()) menus->CloseMenu(name);
    });
    return close;
}

// Works for any text effect with effectColor and effectDistance, here Shadow and Outline, and puts
// it on the text's own object. Called twice on one text, it stacks both effects.
template <class T>
T* AddEffect(engine::Text* text, Color colour, Vector2 distance) {
    auto* fx = text->gameObject()->AddComponent<T>();
    fx->effectColor = colour;
    fx->effectDistance = distance;
    return fx;
}

// One goal row: label, icon, value, large icon (the popup reads them by index).
void GoalRow(Transform* holder, int index) {
    // Names count from 1 but positions from 0: the rows lie at y 60, -10 and -80, and being 64
    // high they leave gaps of 6.
    GameObject* row = Element(fmt::format("Goal{}", index + 1), holder, {0, 60.0f - 70.0f * static_cast<float>(index)},
                              {480, 64});
    Label(row->transform(), "Label", "", 28, {220, 56}, {-90, 0}, ROW_TEXT);
    Picture(row->transform(), "Icon", "", {52, 52}, {-215, 0}, false);
    Label(row->transform(), "Value", "", 32, {160, 56}, {150, 0}, ROW_TEXT);
    engine::Image* large = Picture(row->transform(), "LargeIcon", "", {76, 76}, {-205, 0}, false);
    // The large icon covers nearly the same place as the small one, so it starts hidden. The row
    // does too, and a level with fewer than three goals needs no clearing of unused rows.
    large->gameObject()->SetActive(false);
    row->SetActive(false);
}

// Builds from the top down, in an order that also decides what lies over what: later siblings draw
// above earlier ones.
GameObject* LevelStartContent(Transform* parent) {
    engine::Image* panel = Panel(parent, "Content", {640, 1000}, {0, 0}, Color::white());
    panel->sprite = "UI/Popup";
    Transform* p = panel->transform();
    // The helper sits on the menu and not on the panel built here, so it must have been added
    // before this template runs. Without it the popup is still built, but nothing is wired.
    auto* helper = parent->gameObject()->GetComponent<PowersPopupHelper>();

    // Made before the header so that it lies behind it. At 560 by 104 against 540 by 88 it shows a
    // rim of 10 at the sides and 8 above and below when switched on.
    engine::Image* outline = Panel(p, "HeaderOutline", {560, 104}, {0, 430}, Color::white());
    outline->gameObject()->SetActive(false);
    // Plain rectangles, so the difficulty's colours show as they are.
    engine::Image* header = Panel(p, "Header", {540, 88}, {0, 430}, HEADER_PLAIN);
    engine::Text* title = Label(header->transform(), "Title", "", 44, {500, 80}, {0, 0});
    // Passes the menu as well as the panel, because the name to close is the menu's and not
    // "Content".
    engine::Button* close = CloseButton(p, parent, {272, 460});

    Label(p, "GoalTitle", LanguageHelper::GetTranslation("Goal"), 32, {500, 50}, {0, 330}, TITLE_BROWN);
    GameObject* rows = Element("MissionParts", p, {0, 200}, {500, 220});
    for (int i = 0; i < GOAL_ROWS; ++i)
        GoalRow(rows->transform(), i);

    Label(p, "BoostersTitle", LanguageHelper::GetTranslation("Boosters"), 32, {400, 50}, {-20, 40}, TITLE_BROWN);
    engine::Button* info = LabelledButton(p, "BoosterInfo", "", {52, 52}, {160, 40}, Color::white());
    if (auto* i = info->GetComponent<engine::Image>()) i->sprite = "WinStreak/Info";
    Picture(info->transform(), "Icon", "WinStreak/InfoIcon", {30, 30}, {0, 0}, false);
    GameObject* slots = Element("Boosters", p, {0, -70}, {560, 150});
    // Starts as nulls, so a slot the builder leaves alone reaches the helper as null and not as a
    // stray pointer.
    PrePlayBoosterHelper* slot[3] = {};
    BuildBoosterSlots(slots->transform(), {0, 0}, false, slot);

    WinStreakProgressHelper* crate =
        BuildWinStreakWidget(p, {.showInfoButton = true, .dontShowLockedState = false, .logLevelStartEvent = true});
    // The widget may be null. The helper is then given null too, and the rest of the popup stands
    // as it is.
    if (crate) engine::RectTransform::Of(crate->gameObject())->SetAnchoredPosition({0, -260});

    engine::Button* play = LabelledButton(p, "PlayButton", "", {360, 100}, {0, -430}, Color::white());
    if (auto* i = play->GetComponent<engine::Image>()) i->sprite = "UI/Button";
    Label(play->transform(), "Label", LanguageHelper::GetTranslation("Play"), 48, {340, 90}, {0, 0});

    // Hands over pointers only; the objects belong to the menu's tree. The Play and info buttons
    // get no listener here, unlike the close button, which is complete already.
    if (helper) {
        helper->levelName = title;
        helper->headerImage = header;
        // The close button's own image stands in as the header's X image, so a change the helper
        // makes to it shows on the button.
        helper->headerXimage = close->GetComponent<engine::Image>();
        helper->headerImageOutline = outline;
        helper->playButton = play;
        helper->boosterInfoButton = info;
        helper->missionPartsHolder = rows;
        helper->boosterHelper1 = slot[0];
        helper->boosterHelper2 = slot[1];
        helper->boosterHelper3 = slot[2];
        helper->winStreakProgressHelper = crate;
    }
    return panel->gameObject();
}

// A row per booster: icon, name and what it does.
GameObject* BoostersInfoContent(Transform* parent) {
    engine::Image* panel = Panel(parent, "Content", {620, 640}, {0, 0}, Color::white());
    panel->sprite = "UI/Popup";
    Transform* p = panel->transform();
    Label(p, "Title", LanguageHelper::GetTranslation("Boosters"), 50, {540, 80}, {0, 250}, TITLE_BROWN);
    // The order here is the order of the rows from top to bottom.
    const char* assets[3] = {PrePlayBoosterGameplayHandler::PRECISE_SHOT_ASSET,
                             PrePlayBoosterGameplayHandler::PROTECTOR_ASSET,
                             PrePlayBoosterGameplayHandler::SPINNER_ASSET};
    for (int i = 0; i < 3; ++i) {
        const auto* booster = engine::Resources::Load<BoosterDataSO>(assets[i]);
        // Gives 120, -30 and -180; with rows 130 high that leaves gaps of 20.
        const float y = 120 - 150.0f * static_cast<float>(i);
        engine::Image* row = Panel(p, fmt::format("Booster{}", i + 1), {560, 130}, {0, y}, {0.36f, 0.25f, 0.18f, 0.15f});
        // A booster whose asset does not load still gets its row, with empty icon, name and
        // description, so the other rows keep their places.
        Picture(row->transform(), "Icon", booster ? booster->icon : "", {96, 96}, {-220, 0}, false);
        Label(row->transform(), "Name", booster ? LanguageHelper::GetTranslation(booster->name) : "", 30, {400, 44},
              {50, 34}, TITLE_BROWN);
        engine::Text* about = Label(row->transform(), "Description",
                                    booster ? LanguageHelper::GetTranslation(booster->description) : "", 24,
                                    {400, 70}, {50, -20}, ROW_TEXT);
        // Lets a long translation shrink to fit the 400 by 70 box.
        about->bestFit = true;
    }
    CloseButton(p, parent, {262, 280});
    return panel->gameObject();
}

}  // namespace

// The root carries the click area, the button and the LevelButton component, while the animator
// sits on a child, so the glow moves without touching the root or its labels. The look must be
// made before the labels to stay the first child and lie beneath them.
LevelButton* BuildLevelButton(Transform* parent) {
    GameObject* root = Element("LevelButton", parent, {0, -360}, {260, 260});
    auto* image = root->AddComponent<engine::Image>();
    image->sprite = "UI/LevelButton";
    auto* button = root->AddComponent<engine::Button>();
    // First child: the animated look that glows on the first levels and answers a click.
    GameObject* look = Element("Look", root->transform(), {0, 0}, {260, 260});
    auto* animator = look->AddComponent<engine::Animator>();
    animator->SetController(engine::Animator::LoadController("LevelButton"));
    engine::Text* text = Label(root->transform(), "LevelText", "", 46, {240, 70}, {0, 0});
    // Shadow first, outline second. The shadow falls right and down by 2, and the badge below gets
    // the same pair so both texts match.
    AddEffect<engine::Shadow>(text, {0, 0, 0, 0.5f}, {2, -2});
    AddEffect<engine::Outline>(text, {0.5f, 0.25f, 0, 1}, {2, 2});
    engine::Text* badge = Label(root->transform(), "Badge", "", 34, {240, 50}, {0, 25});
    AddEffect<engine::Shadow>(badge, {0, 0, 0, 0.5f}, {2, -2});
    AddEffect<engine::Outline>(badge, {0.5f, 0.25f, 0, 1}, {2, 2});
    // Hidden at first; the component reaches it as additionalLevelText.
    badge->gameObject()->SetActive(false);

    auto* levelButton = root->AddComponent<LevelButton>();
    levelButton->levelButtonImage = image;
    levelButton->levelText = text;
    levelButton->additionalLevelText = badge;
    // Holds a checked reference and not a bare pointer, so a click after the component is gone
    // does nothing.
    button->onClick.AddListener([self = engine::Ref<LevelButton>(levelButton)] {
        if (self) self->OnClick();
    });
    return levelButton;
}

// The strings are the link to the menu files: a component or method renamed here without its menu
// file can no longer be found from there. Only the level-start popup has handlers.
void RegisterLevelStartTemplates() {
    engine::Templates::Register(LEVEL_START_CONTENT, LevelStartContent);
    engine::Templates::Register(BOOSTERS_INFO_CONTENT, BoostersInfoContent);
    MenuBindings::RegisterComponent("PowersPopupHelper",
                                    [](GameObject* menu) { menu->AddComponent<PowersPopupHelper>(); });
    MenuBindings::RegisterMethod("PowersPopupHelper.OnPopupOpened", &PowersPopupHelper::OnPopupOpened);
    MenuBindings::RegisterMethod("PowersPopupHelper.OnPopupClosed", &PowersPopupHelper::OnPopupClosed);
}

}  // namespace scenes
