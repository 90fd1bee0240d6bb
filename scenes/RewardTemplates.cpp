/*
 * Builds the objects that show rewards and connects them to the helpers that drive them.
 * RegisterRewardTemplates gives the template registry a builder for each flight, the card and the
 * two popup contents, and binds the popups' open and close handlers by name.
 * BuildRewardsDispatcher then reads a scene's data file and turns its authored names into
 * templates, transforms and landing handlers. The templates have to be registered before a
 * dispatcher is built, since each entry checks that its template exists. The objects that origins
 * and destinations name must exist by then too.
 */
#include "scenes/RewardTemplates.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/RewardsDispatcherData.h"
#include "scenes/UiParts.h"
#include "core/LanguageHelper.h"
#include "economy/LifeRewardHelper.h"
#include "economy/LifeSO.h"
#include "screens/CoinsRewardHelper.h"
#include "screens/GenericRewardHelper.h"
#include "screens/ItemPopupHelper.h"
#include "screens/MenuBindings.h"
#include "screens/MenuManager.h"
#include "screens/RewardScreenPopupHelper.h"
#include "screens/RewardsDispatcherController.h"

namespace scenes {
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

const Color AMOUNT_COLOUR{1, 0.92f, 0.45f, 1};

// An object placed at an offset from its parent that draws nothing itself: a mark to fly to or
// from, or a holder for other parts.
GameObject* Point(Transform* parent, const std::string& name, Vector2 position) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Of(go)->SetAnchoredPosition(position);
    return go;
}

// The control points of every MiddlePoint, around the place the flight starts.
void AddMiddlePoints(GenericRewardHelper* helper) {
    GameObject* holder = Point(helper->transform(), "MiddlePoints", {0, 0});
    const std::pair<const char*, Vector2> points[] = {
        {"UpLeft", {-320, 380}}, {"UpRight", {320, 380}}, {"DownLeft", {-320, -380}},
        {"DownRight", {320, -380}}, {"Manual", {0, 420}},
    };
    // The helper's list takes the points in the order written here, so reordering the table
    // changes their indexes.
    for (auto& [name, at] : points) helper->middlePoints.push_back(Point(holder->transform(), name, at)->transform());
}

// The common base of the flights: an object of no size with the helper and its middle points.
// Helper has to derive from GenericRewardHelper, because AddMiddlePoints fills that class's list.
template <class Helper>
Helper* FlightRoot(Transform* parent, const std::string& name) {
    GameObject* root = GameObject::Create(name, parent);
    RectTransform::Of(root)->SetSizeDelta({0, 0});
    auto* helper = root->AddComponent<Helper>();
    AddMiddlePoints(helper);
    return helper;
}

// One icon that flies, with its amount beside it.
template <class Helper = GenericRewardHelper>
Helper* BuildIconFlight(Transform* parent, const std::string& name, const std::string& sprite) {
    auto* helper = FlightRoot<Helper>(parent, name);
    GameObject* reward = Point(helper->transform(), "Reward", {0, 0});
    engine::Image* icon = Panel(reward->transform(), "Icon", {96, 96}, {0, 0}, Color::white());
    icon->sprite = sprite;
    helper->rewardObj = reward->transform();
    helper->spriteObjects.push_back(icon);
    // The amount is a child of the reward object, so it travels with the icon. The text starts
    // empty.
    helper->amountText = Label(reward->transform(), "Amount", "", 40, {200, 60}, {0, -70}, AMOUNT_COLOUR);
    return helper;
}

// The usual icon flight with a small second icon for unlimited lives. That icon hangs on the
// reward object so that it flies along, and it starts switched off.
GameObject* BuildLifeFlight(Transform* parent) {
    auto* helper = BuildIconFlight<LifeRewardHelper>(parent, "LifeFlight", "UI/Life");
    helper->lifeSO = LifeSO::Get();
    engine::Image* infinite = Panel(helper->rewardObj.get(), "Infinite", {56, 56}, {34, 34}, Color::white());
    infinite->sprite = "UI/Unlimited";
    infinite->gameObject()->SetActive(false);
    helper->infiniteIcon = infinite->gameObject();
    return helper->gameObject();
}

// Many coins instead of one icon. Every coin is an empty point with its image as a child: allCoins
// gets the points and spriteObjects the images, both in the same order, so index i means the same
// coin in each list.
GameObject* BuildCoinsFlight(Transform* parent) {
    auto* helper = FlightRoot<CoinsRewardHelper>(parent, "CoinsFlight");
    GameObject* reward = Point(helper->transform(), "Reward", {0, 0});
    helper->rewardObj = reward->transform();
    GameObject* coins = Point(helper->transform(), "Coins", {0, 0});
    for (int i = 0; i < COINS_IN_FLIGHT; ++i) {
        GameObject* coin = Point(coins->transform(), fmt::format("Coin{}", i), {0, 0});
        engine::Image* look = Panel(coin->transform(), "Visual", {64, 64}, {0, 0}, Color::white());
        look->sprite = "UI/Coin";
        helper->allCoins.push_back(coin->transform());
        helper->spriteObjects.push_back(look);
    }
    // Unlike the icon flights, the amount hangs on the flight's root and not on a moving part, so
    // it does not follow the coins.
    helper->amountText = Label(helper->transform(), "Amount", "", 48, {260, 70}, {0, -80}, AMOUNT_COLOUR);
    return helper->gameObject();
}

// The card has no helper that points at its icon and amount, so code that fills them has to go
// through the hierarchy; renaming or moving the children can break it. The CanvasGroup on the
// holder lets both fade as one.
GameObject* BuildCard(Transform* parent) {
    GameObject* card = Point(parent, "RewardCard", {0, 0});
    GameObject* holder = Point(card->transform(), "AnimationHolder", {0, 0});
    RectTransform::Of(holder)->SetSizeDelta({180, 200});
    holder->AddComponent<engine::CanvasGroup>();
    Panel(holder->transform(), "Icon", {120, 120}, {0, 24}, Color::white());
    Label(holder->transform(), "Amount", "", 44, {220, 64}, {0, -70}, AMOUNT_COLOUR);
    return card;
}

// The content of the reward popup. Its helper gets the particles, the claim button and the
// button's text; the title is set once here, in the language current when the content is built.
GameObject* BuildRewardScreenContent(Transform* parent) {
    engine::Image* panel = Panel(parent, "Content", {560, 620}, {0, 0}, Color{0.16f, 0.2f, 0.36f, 0.96f});
    panel->sprite = "UI/Popup";
    auto* helper = panel->gameObject()->AddComponent<RewardScreenPopupHelper>();
    Label(panel->transform(), "Title", LanguageHelper::GetTranslation("Reward"), 54, {500, 80}, {0, 240});
    engine::Image* particles = Panel(panel->transform(), "RewardParticles", {260, 260}, {0, 40}, Color::white());
    particles->sprite = "UI/Star";
    helper->rewardParticles = particles->transform();
    // The button's own label is left empty, and the translated text is a separate child that the
    // helper can reach through tapToClaimText.
    helper->tapToClaimButton =
        LabelledButton(panel->transform(), "TapToClaim", "", {420, 110}, {0, -200}, Color{0.95f, 0.6f, 0.1f, 1});
    helper->tapToClaimText =
        Label(helper->tapToClaimButton->transform(), "TapToClaimText", LanguageHelper::GetTranslation("TapToClaim"),
              40, {400, 90}, {0, 0});
    return panel->gameObject();
}

// The content of the item popup: six rows made in advance, each tied to one of the helper's
// holders.
GameObject* BuildItemPopupContent(Transform* parent) {
    engine::Image* panel = Panel(parent, "Content", {600, 820}, {0, 0}, Color{0.16f, 0.2f, 0.36f, 0.96f});
    panel->sprite = "UI/Popup";
    auto* helper = panel->gameObject()->AddComponent<ItemPopupHelper>();
    // Read once while the content is built, so the menu manager has to exist before this template
    // is instantiated.
    helper->cleanupOwner = MenuManager::Instance();
    Label(panel->transform(), "Title", LanguageHelper::GetTranslation("YouGot"), 54, {540, 80}, {0, 340});
    GameObject* rows = Point(panel->transform(), "Rows", {0, 0});
    // The helper has six separate members and no array; this table lets the loop reach them by
    // index, in the order of the rows.
    ItemPopupHelper::ItemLayoutHolder* holders[] = {&helper->item1Holder, &helper->item2Holder, &helper->item3Holder,
                                                     &helper->item4Holder, &helper->item5Holder, &helper->item6Holder};
    for (int i = 0; i < 6; ++i) {
        // Rows are 96 high and 104 apart, which leaves a gap of 8. The first stands at y 230 and
        // the sixth at 230 - 520 = -290, inside the panel's lower edge at -410.
        engine::Image* row = Panel(rows->transform(), fmt::format("Item{}", i + 1), {520, 96},
                                   {0, 230 - 104.0f * static_cast<float>(i)}, Color{1, 1, 1, 0.08f});
        auto& h = *holders[i];
        h.itemGameObject = row->gameObject();
        h.icon = Panel(row->transform(), "Icon", {80, 80}, {-200, 0}, Color::white());
        h.itemNameText = Label(row->transform(), "Name", "", 36, {260, 70}, {-20, 0});
        h.amountText = Label(row->transform(), "Amount", "", 38, {140, 70}, {180, 0}, AMOUNT_COLOUR);
    }
    // Has to follow the loop, when the holders point at their rows. The popup then starts with no
    // row showing.
    helper->HideAllRows();
    return panel->gameObject();
}

// "Root/Child/..." from a root object, switched-off objects included.
Transform* FindByPath(const std::string& path) {
    if (path.empty()) return nullptr;
    // For "Canvas/Panel/Icon" the root name is "Canvas" and the rest, "Panel/Icon", goes to Find.
    // Without a slash, substr takes the whole path as the root name.
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (GameObject* go : engine::World::Get().objects()) {
        // Only root objects count, and one that is waiting to be destroyed is passed over, as it
        // may share its name with its replacement.
        if (go->transform()->parent() || go->IsDestroyPending() || go->name() != rootName) continue;
        if (slash == std::string::npos) return go->transform();
        // Several roots may have the same name: when one lacks the child, the search goes on to
        // the next.
        if (Transform* found = go->transform()->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Fewer than two numbers, as when the field is left out of the data, give the default Vector2;
// numbers after the second are ignored.
Vector2 At(const std::vector<float>& xy) { return xy.size() >= 2 ? Vector2{xy[0], xy[1]} : Vector2{}; }

// Turns the authored entries into the dispatcher's own, one for one and in the same order. A name
// that can't be resolved is logged and the entry is kept, so an origin or destination may be null
// in the result.
std::vector<RewardsDispatcherController::RewardAnimation> Entries(
    RewardsDispatcherController* dispatcher, const std::vector<RewardsDispatcherData::Entry>& authored,
    const std::string& file, const char* list) {
    std::vector<RewardsDispatcherController::RewardAnimation> entries(authored.size());
    for (size_t i = 0; i < authored.size(); ++i) {
        const auto& a = authored[i];
        auto& e = entries[i];
        auto where = [&](const char* field) { return fmt::format("{}: {}[{}].{}", file, list, i, field); };
        e.rewardName = a.rewardName;
        e.rewardInstance = engine::Prefab{a.templatePath, {}};
        if (!engine::Templates::Exists(a.templatePath))
            engine::Log::Error(where("template") + ": no template '" + a.templatePath + "'");
        e.origin = FindByPath(a.origin);
        if (!e.origin) engine::Log::Error(where("origin") + ": no object '" + a.origin + "'");
        e.destination = FindByPath(a.destination);
        if (!e.destination) engine::Log::Error(where("destination") + ": no object '" + a.destination + "'");
        // An empty path gives null without a message, since not all landing handlers take a
        // target.
        Transform* argument = FindByPath(a.onCompletedTarget);
        // Handlers are bound in their authored order, and an unknown name does not stop the ones
        // after it.
        for (const std::string& handler : a.onCompleted)
            if (!dispatcher->BindLandingHandler(e, handler, argument))
                engine::Log::Error(where("onCompleted") + ": no landing handler '" + handler + "'");
    }
    return entries;
}

}  // namespace

void RegisterRewardTemplates() {
    using engine::Templates;
    // Makes a builder for a flight that differs only in name and sprite. The lambda keeps the bare
    // pointers, so the strings must live as long as the registered template; literals do.
    auto icon = [](const char* name, const char* sprite) {
        return [name, sprite](Transform* p) -> GameObject* { return BuildIconFlight(p, name, sprite)->gameObject(); };
    };
    Templates::Register(GENERIC_FLIGHT_TEMPLATE, icon("GenericFlight", "UI/Star"));
    Templates::Register(STARS_FLIGHT_TEMPLATE, icon("StarsFlight", "UI/Star"));
    Templates::Register(BALLS_FLIGHT_TEMPLATE, icon("BallsFlight", "Ball/Colour"));
    Templates::Register(STAR_SPEND_TEMPLATE, icon("StarSpend", "UI/Star"));
    Templates::Register(LIFE_FLIGHT_TEMPLATE, BuildLifeFlight);
    Templates::Register(COINS_FLIGHT_TEMPLATE, BuildCoinsFlight);
    Templates::Register(REWARD_CARD_TEMPLATE, BuildCard);
    Templates::Register(REWARD_SCREEN_POPUP_TEMPLATE, BuildRewardScreenContent);
    Templates::Register(ITEM_POPUP_TEMPLATE, BuildItemPopupContent);
    // The menu files refer to the handlers by these strings, so a changed name here needs the same
    // change there.
    MenuBindings::RegisterMethod("RewardScreenPopupHelper.OnMenuOpened", &RewardScreenPopupHelper::OnMenuOpened);
    MenuBindings::RegisterMethod("RewardScreenPopupHelper.OnMenuClosed", &RewardScreenPopupHelper::OnMenuClosed);
    MenuBindings::RegisterMethod("ItemPopupHelper.OnPopupOpened", &ItemPopupHelper::OnPopupOpened);
    MenuBindings::RegisterMethod("ItemPopupHelper.OnPopupClosed", &ItemPopupHelper::OnPopupClosed);
}

void BuildRewardsDispatcher(const std::string& sceneName) {
    const std::string path = "Screens/RewardsDispatcher/" + sceneName;
    if (!engine::Resources::Exists(path)) {
        engine::Log::Error("[reward] no dispatcher data " + path + "; the scene shows no rewards");
        return;
    }
    const auto* data = engine::Resources::Load<RewardsDispatcherData>(path);
    GameObject* canvas = ScreenCanvas("RewardsCanvas", data->canvasSortingOrder);
    GameObject* go = Point(canvas->transform(), "RewardsDispatcherController", {0, 0});
    auto* dispatcher = go->AddComponent<RewardsDispatcherController>();
    // The first two children are the centre and the control point of the moves to the centre.
    Point(go->transform(), "Centre", At(data->centre));
    Point(go->transform(), "Control", At(data->control));
    // The marks are made before the entries are resolved below, so that an origin or destination
    // path can lead to them.
    GameObject* points = Point(go->transform(), "Points", {0, 0});
    for (const auto& p : data->points) Point(points->transform(), p.name, At(p.position));

    // An empty path means the rewards canvas. A path that leads nowhere is logged and falls back
    // to the same canvas, so flightsParent is set either way.
    dispatcher->flightsParent = data->flightsParent.empty() ? canvas->transform() : FindByPath(data->flightsParent);
    if (!dispatcher->flightsParent) {
        engine::Log::Error(path + ": flightsParent: no object '" + data->flightsParent + "'");
        dispatcher->flightsParent = canvas->transform();
    }
    dispatcher->rewardAnimationFadeHolder = engine::Prefab{data->card, {}};
    dispatcher->cardParent = canvas->transform();
    // Stays last: the paths are looked up among the objects that exist at this moment, including
    // the canvas and marks built above.
    dispatcher->rewardAnimationsGain = Entries(dispatcher, data->gain, path, "gain");
    dispatcher->rewardAnimationsSpend = Entries(dispatcher, data->spend, path, "spend");
}

}  // namespace scenes
