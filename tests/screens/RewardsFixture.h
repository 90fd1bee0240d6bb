/*
 * Gives reward tests a world whose header only takes notes. SetUp creates the objects and then
 * puts the recording header in place through RewardHeader::Override, so what the code under test
 * asks of the header can be read back from that member. A test calls BuildDispatcher once set-up
 * is done, steps frames with SecondsUntil and checks the recorder. TearDown removes the override
 * before the base world goes down, because the recorder lives and dies with the fixture.
 */
#pragma once
// A play scene's reward parts, headless: a camera, the "EventSystem", the
// reward templates and the map's dispatcher built from its data file, and a
// header that records what the rewards ask of it.
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "scenes/RewardTemplates.h"
#include "screens/RewardHeader.h"
#include "screens/RewardsDispatcherController.h"
#include "tests/support/TestWorld.h"

// Amounts add up over repeated calls, while calls keeps the order. Coin landings go into their
// counter alone, so Count("AddCoinsOnlyAnimation") stays 0.
class RecordingHeader : public RewardHeader {
public:
    std::vector<std::string> calls;
    int savedAhead = 0, starsRemoved = 0, coinsAdded = 0, coinLandings = 0;
    // This and the two flags below are answers a test sets beforehand; nothing in the recorder
    // changes them.
    int pendingCoins = 0;
    bool visible = true, livesVisible = true;

    void SaveCoinsInAdvance(int amount) override { savedAhead += amount; calls.push_back("SaveCoinsInAdvance"); }
    void AddCoins(int amount) override { coinsAdded += amount; calls.push_back("AddCoins"); }
    void RemoveStars(int amount) override { starsRemoved += amount; calls.push_back("RemoveStars"); }
    void AddCoinsOnlyAnimation() override { ++coinLandings; }
    void Coins_RefreshTextOnly() override { calls.push_back("Coins_RefreshTextOnly"); }
    void AddStar_RefreshTextOnly() override { calls.push_back("AddStar_RefreshTextOnly"); }
    void Stars_AnimateAdd() override { calls.push_back("Stars_AnimateAdd"); }
    void ShowLifeRewardFullAnimation(float) override { calls.push_back("ShowLifeRewardFullAnimation"); }
    void DisableButtonClicks() override { calls.push_back("DisableButtonClicks"); }
    void EnableButtonClicks() override { calls.push_back("EnableButtonClicks"); }
    bool IsVisible() const override { return visible; }
    bool AreLivesVisible() const override { return livesVisible; }
    int CoinsToBeAddedOnSceneLoaded() const override { return pendingCoins; }
    // Each comparison adds 0 or 1, so only exact names count and an unknown name gives 0.
    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }
};

class RewardsFixture : public TestWorld {
protected:
    RecordingHeader header;
    engine::GameObject* eventSystem = nullptr;

    void SetUp() override {
        TestWorld::SetUp();
        auto* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>()->orthographicSize = 6;
        eventSystem = engine::GameObject::Create("EventSystem");
        eventSystem->AddComponent<engine::EventSystem>();
        scenes::RegisterRewardTemplates();
        // A virtual call made here, not in a constructor, so a derived fixture's own counters are
        // built instead.
        BuildHeaderCounters();
        RewardHeader::Override(&header);
    }
    // The header's counters the flights land on, at the places the header bar puts them.
    virtual void BuildHeaderCounters() {
        auto* canvas = engine::GameObject::Create("HeaderCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto* bar = engine::GameObject::Create("Bar", engine::GameObject::Create("Header", canvas->transform())->transform());
        // Offsets from x = 360: the icons sit at 50, 320 and 500, under
        // HeaderCanvas/Header/Bar/name/Icon.
        const std::pair<const char*, float> counters[] = {{"Coins", -310}, {"Stars", -40}, {"LivesHolder", 140}};
        for (auto& [name, x] : counters) {
            auto* icon = engine::GameObject::Create("Icon", engine::GameObject::Create(name, bar->transform())->transform());
            icon->transform()->SetPosition({360 + x, 1215, 0});
        }
    }
    void TearDown() override {
        RewardHeader::Override(nullptr);
        TestWorld::TearDown();
    }
    RewardsDispatcherController* BuildDispatcher(const std::string& scene = "Map") {
        scenes::BuildRewardsDispatcher(scene);
        return RewardsDispatcherController::Current();
    }
    bool InputOn() const { return eventSystem->activeSelf(); }
    // Steps frames until `done` holds or `limit` seconds pass; the seconds it took.
    template <class F>
    double SecondsUntil(F done, double limit = 5) {
        // Unscaled time keeps the limit running at time scale 0. A condition that already holds
        // returns without stepping a frame; after a result near the limit, check the condition
        // itself.
        const double start = engine::Time::unscaledTimeAsDouble();
        while (!done() && engine::Time::unscaledTimeAsDouble() - start < limit) Step();
        return engine::Time::unscaledTimeAsDouble() - start;
    }
};
