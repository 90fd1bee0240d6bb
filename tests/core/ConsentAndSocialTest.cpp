/*
 * Checks how privacy consents, the analytics button and the social manager drive the SDK wrappers.
 * Consents are saved by the ads manager and changed by toggle buttons; a click reaches ad
 * mediation and, once both consents are on, starts or resumes attribution tracking. The SDK
 * wrappers are read through static calls, so the tests compare their state before and after
 * clicks, steps and restarts of a manager.
 */
#include <gtest/gtest.h>

#include "core/ButtonCCPAToggle.h"
#include "core/ButtonGDPRToggle.h"
#include "core/ButtonLogEvent.h"
#include "core/FacebookManager.h"
#include "core/FirebaseAnalyticsManager.h"
#include "economy/AdsManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/PointerEventData.h"
#include "sdk/AdMediation.h"
#include "sdk/Attribution.h"
#include "sdk/Social.h"
#include "tests/support/TestWorld.h"

namespace {

class ConsentAndSocialTest : public TestWorld {
protected:
    // Builds a button object with component T and runs one frame. Toggle types also get their on
    // and off children, assigned before that frame; if constexpr keeps those lines from being
    // compiled for types without such fields.
    template <class T>
    T* Make() {
        auto* go = engine::GameObject::Create("Button");
        go->AddComponent<engine::Button>();
        auto* b = go->AddComponent<T>();
        if constexpr (std::is_base_of_v<ToggleButtonGameObject, T>) {
            b->on = engine::GameObject::Create("On", go->transform());
            b->off = engine::GameObject::Create("Off", go->transform());
        }
        Step();
        return b;
    }
    static void Click(MyButton* b) { b->GetComponent<engine::Button>()->OnPointerClick(engine::PointerEventData{}); }
    void TearDown() override {
        // The quit test leaves the manager refusing to give an instance. Both statics are cleared
        // so the next test can create its own, before the base class tears down the world.
        FacebookManager::applicationIsQuitting = false;
        FacebookManager::instance.reset();
        TestWorld::TearDown();
    }
};

TEST_F(ConsentAndSocialTest, ConsentsAreOnUntilSavedOtherwiseAndReachTheAdSdk) {
    AdsManager* ads = AdsManager::Instance();
    // Nothing is saved yet, so both consents read as on. The do-not-sell value is the inverse of
    // the CCPA consent, hence "false".
    EXPECT_TRUE(ads->IsGDPREnabled());
    EXPECT_TRUE(ads->IsCCPAEnabled());
    EXPECT_TRUE(sdk::AdMediation::HasUserConsent());
    EXPECT_EQ(sdk::AdMediation::DoNotSell(), "false");
    ads->SetGDPR(0);
    ads->SetCCPA(0);
    EXPECT_FALSE(sdk::AdMediation::HasUserConsent());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdsManager::GDPR_KEY, -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdsManager::CCPA_KEY, -1), 0);
    // The data-sale choice reaches the SDK at the next start.
    EXPECT_EQ(sdk::AdMediation::DoNotSell(), "false");
    // Destroying the manager and asking for it again imitates a restart: the new instance reads
    // the saved 0 and passes on "true".
    engine::Destroy(ads->gameObject());
    Step();
    AdsManager::Instance();
    EXPECT_EQ(sdk::AdMediation::DoNotSell(), "true");
}

TEST_F(ConsentAndSocialTest, GdprOnWithCcpaOffChangesTheAdConsentOnly) {
    // Both consents are saved as off before the button is made, so that it starts in the off
    // state.
    AdsManager::Instance()->SetGDPR(0);
    AdsManager::Instance()->SetCCPA(0);
    auto* gdpr = Make<ButtonGDPRToggle>();
    EXPECT_FALSE(gdpr->IsOn());
    Click(gdpr);
    EXPECT_TRUE(gdpr->IsOn());
    EXPECT_TRUE(AdsManager::Instance()->IsGDPREnabled());
    // GDPR alone is not enough to start tracking, because CCPA is still off.
    EXPECT_FALSE(sdk::Attribution::IsStarted());
}

TEST_F(ConsentAndSocialTest, TrackingStartsWithBothConsentsStopsWhenOneGoesAndResumes) {
    // Only GDPR is saved as off; CCPA keeps its default of on, so the first click completes the
    // pair.
    AdsManager::Instance()->SetGDPR(0);
    auto* gdpr = Make<ButtonGDPRToggle>();
    auto* ccpa = Make<ButtonCCPAToggle>();
    EXPECT_TRUE(ccpa->IsOn());
    Click(gdpr);  // on, with CCPA on: tracking starts
    EXPECT_TRUE(sdk::Attribution::IsTracking());
    Click(ccpa);  // off: stopped
    EXPECT_FALSE(sdk::Attribution::IsTracking());
    EXPECT_FALSE(AdsManager::Instance()->IsCCPAEnabled());
    Click(ccpa);  // on again, GDPR on: resumed
    EXPECT_TRUE(sdk::Attribution::IsTracking());
    EXPECT_TRUE(Logged("tracking resumed"));
}

TEST_F(ConsentAndSocialTest, SwitchingOffBeforeTrackingEverStartedDoesNothing) {
    // Both consents are on by default, but no click has started tracking. This click turns GDPR
    // off, which withdraws the ad consent and leaves tracking unstarted.
    auto* gdpr = Make<ButtonGDPRToggle>();
    Click(gdpr);
    EXPECT_FALSE(sdk::Attribution::IsStarted());
    EXPECT_FALSE(sdk::AdMediation::HasUserConsent());
}

TEST_F(ConsentAndSocialTest, TheLogEventButtonSendsItsConfiguredParameter) {
    auto cloud = std::make_shared<sdk::RecordingSink>();
    sdk::Analytics::SetCloud(cloud);
    struct Case {
        bool text, number;
        sdk::AnalyticsEvent expected;
    };
    // When both parameter flags are set, the text one is sent and the number is dropped. With
    // neither, the event goes out with no parameters.
    const Case cases[] = {
        {true, true, {"Shop_Clicked", {{"source", std::string("map")}}}},
        {false, true, {"Shop_Clicked", {{"count", std::int64_t{3}}}}},
        {false, false, {"Shop_Clicked", {}}},
    };
    for (const Case& c : cases) {
        auto* b = Make<ButtonLogEvent>();
        b->eventName = "Shop_Clicked";
        b->stringParameter = c.text;
        b->intParameter = c.number;
        b->stringParameterName = "source";
        b->stringParameterValue = "map";
        b->intParameterName = "count";
        b->intParameterValue = 3;
        Click(b);
        // This has to stop the test on failure, since calling back() on an empty vector is
        // undefined.
        ASSERT_FALSE(cloud->events.empty());
        EXPECT_EQ(cloud->events.back(), c.expected);
    }
    // The sink is not cleared between cases, so three in total means that each click sent exactly
    // one event.
    EXPECT_EQ(cloud->events.size(), 3u);
}

TEST_F(ConsentAndSocialTest, TheSocialSdkIsInitialisedOnceAndActivationReportedAtStartAndResume) {
    FacebookManager* fb = FacebookManager::Instance();
    EXPECT_EQ(engine::GameObject::Find("FacebookManager"), fb->gameObject());
    EXPECT_EQ(sdk::Social::activations(), 0);  // initialisation completes on the main thread
    Step();
    EXPECT_TRUE(sdk::Social::IsInitialized());
    EXPECT_EQ(sdk::Social::activations(), 1);
    // Going into the background adds no activation; coming back adds one, without initialising the
    // SDK again.
    fb->OnApplicationPause(true);
    EXPECT_EQ(sdk::Social::activations(), 1);
    fb->OnApplicationPause(false);
    EXPECT_EQ(sdk::Social::activations(), 2);
    EXPECT_EQ(sdk::Social::initCalls(), 1);
    EXPECT_EQ(FacebookManager::Instance(), fb);

    // A second one removes itself.
    auto* copy = engine::GameObject::Create("Copy")->AddComponent<FacebookManager>();
    // The Ref is taken before the step, because the component pointer is no longer valid once the
    // copy has removed itself.
    engine::Ref<engine::GameObject> copyObject = copy->gameObject();
    Step();
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(FacebookManager::Instance(), fb);

    // After quitting, Instance() returns null instead of building a new manager while the
    // application shuts down.
    fb->OnApplicationQuit();
    EXPECT_EQ(FacebookManager::Instance(), nullptr);
}

}  // namespace
