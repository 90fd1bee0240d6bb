/*
 * Builds the goal display and hands its parts to the MissionsHandler given by the caller.
 * BuildGoalPanel makes the canvas and the header, then the helpers add slots, shot counter, boss
 * panel and middle panel, pushing repeated parts into the handler's lists in index order. Those
 * lists are appended to and not cleared, so a second build with the same handler would double
 * them. The middle panel's event component keeps the handler's address, so the handler must
 * outlive the panel. Slots, pips, messages and coins start inactive.
 */
#include "scenes/GoalPanel.h"

#include <fmt/format.h>

#include "core/BaseAnimEvents.h"
#include "core/LanguageHelper.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/MissionsAnimEvents.h"
#include "level/MissionsHandler.h"
#include "scenes/AnimatedPanelLook.h"
#include "scenes/UiParts.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// SLOT backs the goal slots and the shot box, PANEL the boss and middle panels, and GOLD colours
// the messages and the cleared text.
const Color HEADER{0.11f, 0.19f, 0.23f, 0.96f};
const Color SLOT{0.2f, 0.3f, 0.35f, 1};
const Color PANEL{0.15f, 0.2f, 0.25f, 0.95f};
const Color GOLD{1, 0.84f, 0.25f, 1};

// Makes a bare rectangle without a picture, placed relative to its parent; callers add an Image
// when it should be seen.
GameObject* Element(Transform* parent, const std::string& name, Vector2 size, Vector2 at) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = engine::RectTransform::Of(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return go;
}

// The picture starts without a sprite. Keeping the aspect lets sprites of different shapes fit the
// same box without being stretched.
engine::Image* Icon(Transform* parent, const std::string& name, Vector2 size, Vector2 at) {
    auto* image = Element(parent, name, size, at)->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// This function takes the plain name Text here, which is why the component type is written
// engine::Text throughout.
engine::Text* Text(Transform* parent, const std::string& name, const std::string& text, int size, Vector2 box,
                   Vector2 at, Color color = Color::white()) {
    return Label(parent, name, text, size, box, at, color);
}

// A message that shows for a moment and goes by its own animation.
GameObject* Message(Transform* parent, const std::string& name, const std::string& key) {
    // The key is looked up once, while building, so a later change of language doesn't reach a
    // message already made.
    engine::Text* text = Text(parent, name, LanguageHelper::GetTranslation(key), 52, {640, 90}, {0, 260}, GOLD);
    GameObject* go = text->gameObject();
    auto* animator = go->AddComponent<engine::Animator>();
    // The event stands at 1.8 seconds, the very end of the state, so the message stays for the
    // full length before it is switched off.
    animator->SetController(engine::Animator::ParseController(
        name, R"({"states": [{"name": "Show", "length": 1.8, "events": [{"time": 1.8, "function": "DisableObject"}]}]})"));
    // The object is reused, so each activation has to play from the start and not carry on from
    // the finished state.
    animator->restartOnEnable = true;
    go->AddComponent<BaseAnimEvents>();
    go->SetActive(false);
    return go;
}

// Child order in a slot is Icon 0, Counter 1, Checkmark 2, Target 3. The checkmark is hidden
// through GetChild(2), so a child inserted before it would be hidden in its place.
void HeaderSlots(Transform* header, MissionsHandler& goals) {
    for (int i = 0; i < GOAL_SLOTS; ++i) {
        // The centres fall at x -300, -188 and -76; with slots 104 wide that leaves 8 between
        // them.
        GameObject* slot = Element(header, fmt::format("MissionPart_{}", i), {104, 104},
                                   {-300.0f + 112.0f * static_cast<float>(i), -18});
        slot->AddComponent<engine::Image>()->color = SLOT;
        Icon(slot->transform(), "Icon", {58, 58}, {0, 14});
        Text(slot->transform(), "Counter", "0", 30, {100, 34}, {0, -32});
        Icon(slot->transform(), "Checkmark", {38, 38}, {30, -28})->sprite = "UI/Check";
        slot->transform()->GetChild(2)->gameObject()->SetActive(false);
        // The target text sits where the counter does, so it starts hidden to keep the two from
        // overlapping.
        Text(slot->transform(), "Target", "", 18, {104, 30}, {0, -32})->gameObject()->SetActive(false);
        slot->SetActive(false);
        goals.missionPartsHolder.push_back(slot);
    }
}

// The number and the infinity sign share one spot, so one must be hidden while the other shows.
// Neither is hidden here; the handler gets a pointer to each.
void ShotCounter(Transform* header, MissionsHandler& goals) {
    GameObject* box = Element(header, "Shots", {130, 104}, {160, -18});
    box->AddComponent<engine::Image>()->color = SLOT;
    Text(box->transform(), "Caption", LanguageHelper::GetTranslation("Shots"), 20, {120, 26}, {0, 32});
    goals.shotAmountText = Text(box->transform(), "ShotAmount", "0", 44, {120, 56}, {0, -12});
    goals.infiniteSymbol = Text(box->transform(), "Infinite", "\u221e", 56, {120, 60}, {0, -12})->gameObject();
}

// The panel spans x -355 to -25, almost exactly the strip of the goal slots at -352 to -24, so the
// two displays can't be shown together. It starts hidden.
void BossPanel(Transform* header, MissionsHandler& goals) {
    GameObject* panel = Element(header, "BossPanel", {330, 104}, {-190, -18});
    Icon(panel->transform(), "Background", {330, 104}, {0, 0})->color = PANEL;
    Text(panel->transform(), "Name", "", 22, {220, 30}, {50, 28});
    Icon(panel->transform(), "BossIcon", {80, 80}, {-115, 0});
    GameObject* pips = Element(panel->transform(), "Pips", {220, 40}, {50, -18});
    // Six pips run from x -90 to 90 in steps of 36, leaving 6 between frames 30 wide. The list
    // receives the frames, and hiding a frame hides its Fill too.
    for (int k = 0; k < BOSS_PIPS; ++k) {
        auto* frame = Icon(pips->transform(), fmt::format("Pip_{}", k), {30, 30}, {-90.0f + 36.0f * k, 0});
        frame->sprite = "UI/PipFrame";
        Icon(frame->transform(), "Fill", {24, 24}, {0, 0})->sprite = "UI/PipFill";
        frame->gameObject()->SetActive(false);
        goals.bossHealthHorizontalLayout.push_back(frame->gameObject());
    }
    panel->SetActive(false);
    goals.missionHolderBoss = panel;
}

// The animator sits on the inner panel while the handler receives the outer holder, so switching
// the holder on re-enables the panel and, through restartOnEnable, replays its animation.
void MiddlePanel(Transform* canvas, MissionsHandler& goals) {
    GameObject* holder = Element(canvas, "MissionHolderMiddleScreen", {620, 440}, {0, 120});
    GameObject* panel = Element(holder->transform(), "Panel", {620, 440}, {0, 0});
    panel->AddComponent<engine::Image>()->color = PANEL;
    auto* animator = panel->AddComponent<engine::Animator>();
    animator->SetController(engine::Animator::LoadController("MissionsMiddlePanel"));
    animator->restartOnEnable = true;
    panel->AddComponent<MissionsAnimEvents>()->missionsHandler = &goals;
    panel->AddComponent<AnimatedPanelLook>()->kind = AnimatedPanelLook::Kind::Pop;
    for (int i = 0; i < GOAL_SLOTS; ++i) {
        // The centres are -195, 0 and 195, so three slots of 180 with gaps of 15 take 570 of the
        // panel's 620.
        GameObject* slot = Element(panel->transform(), fmt::format("MiddlePart_{}", i), {180, 250},
                                   {-195.0f + 195.0f * static_cast<float>(i), -10});
        Text(slot->transform(), "Title", "", 28, {180, 40}, {0, 95});
        Icon(slot->transform(), "Icon", {110, 110}, {0, 10});
        Text(slot->transform(), "Value", "", 34, {180, 46}, {0, -85});
        // The large icon has the same centre as the normal one and would cover it, so it starts
        // hidden.
        Icon(slot->transform(), "LargeIcon", {160, 160}, {0, 10})->gameObject()->SetActive(false);
        slot->SetActive(false);
        goals.missionPartsHolderMiddleScreen.push_back(slot);
    }
    Text(panel->transform(), "ClearedText", LanguageHelper::GetTranslation("Cleared!"), 44, {400, 60}, {0, 130}, GOLD)
        ->gameObject()
        ->SetActive(false);
    Icon(panel->transform(), "Checkmark", {90, 90}, {0, -175})->sprite = "UI/Check";
    // The line above yields the assigned sprite and not the image, so the object is fetched again
    // by its name.
    panel->transform()->Find("Checkmark")->gameObject()->SetActive(false);
    goals.missionHolderMiddleScreen = holder;
}

}  // namespace

void BuildGoalPanel(MissionsHandler& goals) {
    GameObject* canvas = ScreenCanvas("GoalCanvas", 40);
    Transform* c = canvas->transform();
    // At a height of 150 around y 565, the header covers y 490 to 640.
    GameObject* header = Element(c, "Header", {720, 150}, {0, 565});
    header->AddComponent<engine::Image>()->color = HEADER;
    goals.levelText = Text(header->transform(), "LevelTitle", "", 26, {300, 32}, {-220, 54});
    HeaderSlots(header->transform(), goals);
    ShotCounter(header->transform(), goals);
    BossPanel(header->transform(), goals);
    MiddlePanel(c, goals);
    goals.last5ShotsMessageHolder = Message(c, "Last5ShotsMessage", "Last 5 shots!");
    goals.holdOnMessageHolder = Message(c, "HoldOnMessage", "Hold on!");

    // The coins are sprites under a root object of their own, outside the canvas, so their size of
    // 0.5 is in world units and not in canvas units.
    GameObject* coins = GameObject::Create("BonusCoins");
    // The coins are made once and kept inactive as a pool, so the handler has at most BONUS_COINS
    // to show at a time.
    for (int i = 0; i < BONUS_COINS; ++i) {
        GameObject* coin = GameObject::Create(fmt::format("Coin_{}", i), coins->transform());
        auto* r = coin->AddComponent<engine::SpriteRenderer>();
        r->sprite = "UI/Coin";
        r->size = {0.5f, 0.5f};
        r->sortingLayerName = "UI";
        coin->SetActive(false);
        goals.bonusCoinsPool.push_back(coin);
    }
    goals.bossHolder = GameObject::Create("BossHolder");
}

}  // namespace scenes
