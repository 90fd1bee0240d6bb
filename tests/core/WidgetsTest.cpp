/*
 * Exercises small scene components by building their objects in code, wiring public fields by
 * hand, stepping time and reading the results back from the scene. Timing tests bracket an event,
 * checking shortly before and after it is due, so the step lengths matter. Several tests set
 * process-wide state such as the time scale, locale, screen size or assets path. The shared
 * fixture puts back the first two; the tests that change the others set them again themselves.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/AnimationCurvesHelper.h"
#include "core/AspectRatioFixer.h"
#include "core/Compliment.h"
#include "core/DontRotate.h"
#include "core/EffectOnStart.h"
#include "core/GuideController.h"
#include "core/OnComplete.h"
#include "core/Rotator.h"
#include "core/Scaler.h"
#include "core/ScoreNumber.h"
#include "core/SpawnAndMoveObjects.h"
#include "core/TabBehaviour.h"
#include "core/Toast.h"
#include "core/TooltipHelper.h"
#include "economy/PowerUpData.h"
#include "engine/Camera.h"
#include "engine/EncryptedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "screens/CurrencyProgressionController.h"
#include "tests/support/TestWorld.h"

namespace {
using engine::GameObject;
using engine::Vector3;

class WidgetsTest : public TestWorld {
protected:
    // Time scale and locale are static state, so they are put back here and not at the end of a
    // test: TearDown also runs after a fatal assertion has ended the test body early.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Localization::Reset();
        TestWorld::TearDown();
    }
};

// --- the toast -------------------------------------------------------------------

class ToastTest : public WidgetsTest {
protected:
    // Background and message start inactive, so a message seen active later was switched on by the
    // toast itself.
    void SetUp() override {
        WidgetsTest::SetUp();
        auto* go = GameObject::Create("Toast");
        GameObject::Create("Background", go->transform())->SetActive(false);
        GameObject* message = GameObject::Create("Message", go->transform());
        text = message->AddComponent<engine::Text>();
        message->SetActive(false);
        toast = go->AddComponent<Toast>();
        toast->messageTransform = message->transform();
    }
    Toast* toast = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(ToastTest, MessagesShowOneAtATimeForTheirDurationThenHide) {
    // A message holds the toast for its duration plus about 0.75 s. The first, at 1.0 s, is still
    // up at 1.7 s and replaced by 1.8 s; the second, at 0.5 s, needs about 1.25 s more and is gone
    // by 3.1 s.
    toast->ShowMessage("first", 1.0f);
    toast->ShowMessage("second", 0.5f);
    EXPECT_TRUE(toast->isShowing);
    EXPECT_EQ(text->text, "first");
    EXPECT_TRUE(text->gameObject()->activeSelf());
    engine::Time::SetTimeScale(0);  // real time: the toast goes on while play is paused
    StepSeconds(1.7);
    EXPECT_EQ(text->text, "first");
    StepSeconds(0.1);
    EXPECT_EQ(text->text, "second");
    StepSeconds(1.3);
    EXPECT_FALSE(toast->isShowing);
    EXPECT_FALSE(text->gameObject()->activeSelf());
}

TEST_F(ToastTest, AMessageThatWaitedMoreThanTwoSecondsOfGameTimeIsDroppedAndTheNextTried) {
    toast->ShowMessage("long", 2.0f);
    toast->ShowMessage("stale", 1.0f);
    StepSeconds(2.2);
    // Queued at 2.2 s, this one has waited only about 0.55 s when "long" ends near 2.75 s, well
    // inside the two-second limit that "stale" has passed.
    toast->ShowMessage("fresh", 1.0f);
    StepSeconds(0.6);  // "long" is over: "stale" waited 2.75 s and goes
    EXPECT_EQ(text->text, "fresh");
    EXPECT_TRUE(toast->queue.empty());
}

// --- curves, tooltip, guides, tabs, score ---------------------------------------

TEST_F(WidgetsTest, TheAuthoredCurvesLoadAndAnUnlistedTypeGivesEaseIn) {
    const auto* curves = engine::Resources::Load<AnimationCurvesSO>(AnimationCurvesSO::PATH);
    // A log line with the path would mean the asset was not read properly, and the checks below
    // could then pass or fail on fallback curves.
    EXPECT_FALSE(Logged(AnimationCurvesSO::PATH));
    EXPECT_NEAR(curves->GetCurve(AnimationCurvesSO::CurveType::parabola).Evaluate(0.5f), 1.0f, 1e-5);
    EXPECT_NEAR(curves->GetCurve(AnimationCurvesSO::CurveType::parabolaInverse).Evaluate(0.5f), 0.0f, 1e-5);
    EXPECT_LT(curves->easeIn.Evaluate(0.3f), 0.3f);
    EXPECT_GT(curves->easeOut.Evaluate(0.3f), 0.3f);
    // 42 matches no listed type. Comparing addresses shows that GetCurve hands out the member
    // itself and not a copy.
    EXPECT_EQ(&curves->GetCurve(static_cast<AnimationCurvesSO::CurveType>(42)), &curves->easeIn);
    auto* helper = GameObject::Create("Curves")->AddComponent<AnimationCurvesHelper>();
    EXPECT_EQ(&helper->Get_SmoothLerp(), &curves->smoothLerp);
}

TEST_F(WidgetsTest, AMalformedCurveKeepsTheEditorCurvesWithALineNamingIt) {
    auto previous = engine::Application::assetsPath();
    std::filesystem::create_directories(saveDir() / "assets/Curves");
    // The single easeOut key is a malformed entry. The curve is expected to stay usable, giving
    // 0.5 at 0.5, and the log to name the member at fault.
    std::ofstream(saveDir() / "assets/Curves/AnimationCurves.json") << R"({"easeOut": [[0, 0, 1]]})";
    engine::Application::SetAssetsPath(saveDir() / "assets");
    const auto* curves = engine::Resources::Load<AnimationCurvesSO>(AnimationCurvesSO::PATH);
    EXPECT_TRUE(Logged("easeOut"));
    EXPECT_FLOAT_EQ(curves->easeOut.Evaluate(0.5f), 0.5f);
    // The assets path is static, so it must go back or later tests would read the broken file. The
    // checks above are EXPECTs, which do not end the test, so a failed one still reaches this
    // line.
    engine::Application::SetAssetsPath(previous);
}

TEST_F(WidgetsTest, TheTooltipNamesItsPowerUpClosesAfterItsDelayOrAtOnceOnATap) {
    PowerUpData bomb;
    bomb.name = "Bomb";
    bomb.unlocksOnLevel = 9;
    engine::Localization::SetSelectedLocale("de");
    auto* go = GameObject::Create("Tooltip");
    auto* tip = go->AddComponent<TooltipHelper>();
    tip->powerUpData = &bomb;
    tip->powerUpNameText = GameObject::Create("Name", go->transform())->AddComponent<engine::Text>();
    tip->unlocksOnLevelText = GameObject::Create("Level", go->transform())->AddComponent<engine::Text>();
    tip->button = go->AddComponent<engine::Button>();
    auto* animator = go->AddComponent<engine::Animator>();
    // The length of the "Departing" state matters: the tooltip takes half of it as its own closing
    // time, so 0.6 s here gives the 0.3 s checked below.
    animator->SetController(engine::Animator::ParseController(
        "Tooltip", R"({"states":[{"name":"Idle","length":1,"loop":true},{"name":"Departing","length":0.6}]})"));
    Step();
    EXPECT_EQ(tip->powerUpNameText->text, "Bombe");
    EXPECT_EQ(tip->unlocksOnLevelText->text, "Freigeschaltet ab Level 9");
    EXPECT_FLOAT_EQ(tip->tooltipDepartingLength, 0.3f);

    tip->TooltipDeparting();
    // The delayed close is bracketed from the call: still open at 1.75 s, playing "Departing" at
    // 2.15 s, inactive by 2.25 s.
    StepSeconds(1.75);
    EXPECT_TRUE(tip->TooltipActive());
    StepSeconds(0.4);
    EXPECT_TRUE(animator->IsInState("Departing"));
    StepSeconds(0.1);
    EXPECT_FALSE(tip->TooltipActive());

    tip->SetTooltipActive(true);
    tip->TooltipDeparting();
    StepSeconds(0.5);
    tip->button->onClick.Invoke();  // cancels the delayed close and closes now
    // 0.35 s covers the 0.3 s departing time, so a tap closes the tooltip without waiting out the
    // delay.
    StepSeconds(0.35);
    EXPECT_FALSE(tip->TooltipActive());
    tip->SetTooltipActive(true);
    // This reaches 2.35 s after the second TooltipDeparting call, past the 2.25 s by which an
    // uncancelled close would have hidden the tooltip again.
    StepSeconds(1.5);
    EXPECT_TRUE(tip->TooltipActive());  // the cancelled close never comes
}

TEST_F(WidgetsTest, AGuideDoneHidesEveryGuideOfItsTypeAndIsStoredForGood) {
    auto* guides = GameObject::Create("Guides")->AddComponent<GuideController>();
    GameObject* a = GameObject::Create("SwitchA");
    GameObject* b = GameObject::Create("SwitchB");
    // Two guides share one type, so a single Done call must hide both objects, not just the first
    // match.
    guides->guides = {{Guide::Type::SwitchBalls, a, 0}, {Guide::Type::SwitchBalls, b, 0}};
    EXPECT_TRUE(guides->IsShowing(Guide::Type::SwitchBalls));
    EXPECT_FALSE(guides->IsShowing(Guide::Type::TipSkipBall));  // no such guide
    guides->Done(Guide::Type::SwitchBalls);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // The done flag is kept under a key built around the type's name, so renaming the type or
    // changing the key would lose what players have already finished.
    EXPECT_TRUE(engine::EncryptedPrefs::GetBool("is_guide_SwitchBalls_done", false));
    EXPECT_FALSE(guides->IsShowing(Guide::Type::SwitchBalls));
}

TEST_F(WidgetsTest, ATabShowsItsContentAndHighlightAndHidesTheOthers) {
    auto* tabs = GameObject::Create("Tabs")->AddComponent<TabBehaviour>();
    for (int i = 0; i < 3; ++i) {
        tabs->tabContents.emplace_back(GameObject::Create("Content"));
        tabs->selectedTabs.emplace_back(GameObject::Create("Highlight"));
    }
    // The last index is picked so that the contents and highlights before it have to be switched
    // off, not merely left alone.
    tabs->SetCurrentTab(2);
    EXPECT_EQ(tabs->currentTab, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs->tabContents[i]->activeSelf(), i == 2);
        EXPECT_EQ(tabs->selectedTabs[i]->activeSelf(), i == 2);
    }
}

TEST_F(WidgetsTest, TheScoreCounterFillsTheScoreBar) {
    auto* go = GameObject::Create("Score");
    auto* bar = go->AddComponent<CProgress>();
    bar->maxProgress = 1000;
    bar->fill = GameObject::Create("Fill", go->transform())->AddComponent<engine::Image>();
    auto* score = go->AddComponent<ScoreNumber>();
    score->progress = bar;
    score->AddScore(250);
    // The total of 1250 passes the maximum of 1000. The bar still reports the raw 1250, and only
    // the image fill is held at 1.
    score->AddScore(1000);
    EXPECT_EQ(ScoreNumber::instance->_number, 1250);
    EXPECT_EQ(bar->Current(), 1250.0f);
    EXPECT_EQ(bar->fill->fillAmount(), 1.0f);

    // A linked coin progression hears every new score; unlinked, nothing.
    auto* coins = GameObject::Create("CoinProgression")->AddComponent<CurrencyProgressionController>();
    // Linking does not replay the current score; the coin progression is checked after the next
    // change, when 1250 + 50 gives 1300. After unlinking, the score goes on to 1350 while the
    // listener keeps 1300.
    bar->Link(coins);
    score->AddScore(50);
    EXPECT_EQ(coins->lastScore, 1300.0f);
    bar->Link(nullptr);
    score->AddScore(50);
    EXPECT_EQ(coins->lastScore, 1300.0f);
}

TEST_F(WidgetsTest, AComplimentShowsItsTextOnceWhileItPlaysAndTheAnimatorSaysWhenItIsIdle) {
    auto* c = GameObject::Create("Compliments")->AddComponent<Compliment>();
    // The compliment type picks a text by position, and Great is expected at index 3, so the order
    // of this list must match the enum. All texts start hidden so that the one shown stands out.
    for (int i = 0; i < 7; ++i) {
        GameObject* t = GameObject::Create("Text");
        t->SetActive(false);
        c->compliments.emplace_back(t);
    }
    c->DoTask(Compliment::Type::Great);
    EXPECT_TRUE(c->compliments[3]->activeSelf());
    EXPECT_FALSE(c->IsAvailable2Show());  // no animator
    c->anim = c->gameObject()->AddComponent<engine::Animator>();
    // With "Idle" as its only state the animator counts as idle at once, which is what makes the
    // compliment available.
    c->anim->SetController(engine::Animator::ParseController("C", R"({"states":[{"name":"Idle","length":1}]})"));
    EXPECT_TRUE(c->IsAvailable2Show());
}

// --- motion and camera widgets ---------------------------------------------------

TEST_F(WidgetsTest, RotatorsTurnInRealTimeAndDontRotateStaysUpright) {
    auto* parent = GameObject::Create("Spinner");
    auto* rot = parent->AddComponent<Rotator>();
    auto* child = GameObject::Create("Label", parent->transform());
    child->AddComponent<DontRotate>();
    engine::Time::SetTimeScale(0);
    // The spinner turns 10 degrees per second even at time scale zero. One second gives 10; two
    // seconds the other way give 10 - 20 = -10, which Euler angles report as 350.
    StepSeconds(1.0);
    EXPECT_NEAR(parent->transform()->localEulerAngles().z, 10.0f, 0.2f);
    rot->rotateToLeft = false;
    StepSeconds(2.0);
    EXPECT_NEAR(parent->transform()->localEulerAngles().z, 350.0f, 0.3f);
    // The world angle is read here: the child's local angle has to counter the parent's turn for
    // this to stay at zero.
    EXPECT_NEAR(child->transform()->eulerAngles().z, 0.0f, 1e-3);
}

TEST_F(WidgetsTest, AScalerReturnsFirstThenGrowsAndStopsWhenDisabled) {
    auto* go = GameObject::Create("Pulse");
    go->transform()->SetLocalScale({2, 2, 2});
    auto* scaler = go->AddComponent<Scaler>();
    scaler->duration = 0.5f;
    scaler->multiplier = 1.5f;
    EXPECT_EQ(scaler->originalScale, (Vector3{2, 2, 2}));
    // Adding the scaler stored 2 as the original scale, so moving the object to 1 afterwards makes
    // the return leg visible. Each leg lasts 0.5 s: first back from 1 to 2, then up to 2 * 1.5 =
    // 3.
    go->transform()->SetLocalScale({1, 1, 1});
    StepSeconds(0.55);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 0.01f);  // the return leg first
    StepSeconds(0.5);
    EXPECT_NEAR(go->transform()->localScale().x, 3.0f, 0.01f);
    scaler->SetEnabled(false);
    const float held = go->transform()->localScale().x;
    StepSeconds(0.3);
    EXPECT_EQ(go->transform()->localScale().x, held);
}

TEST_F(WidgetsTest, AnEntranceScaleRunsOnRealTimeAfterItsDelayAndOtherKindsDoNothing) {
    engine::Time::SetTimeScale(0);
    auto* go = GameObject::Create("Pop");
    go->AddComponent<EffectOnStart>();
    // The scale drops to zero as the component is added, before a frame runs, so the object is not
    // seen at full size while the delay passes.
    EXPECT_EQ(go->transform()->localScale(), (Vector3{0, 0, 0}));
    StepSeconds(0.5);
    const float mid = go->transform()->localScale().x;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 0.5f);  // in-cubic starts slowly
    // By 0.8 s in total, delay and growth are both over, and the scale must be exactly 1 with no
    // rest left by the easing.
    StepSeconds(0.3);
    EXPECT_EQ(go->transform()->localScale(), (Vector3{1, 1, 1}));

    auto* other = GameObject::Create("Still");
    other->transform()->SetLocalScale({3, 3, 3});
    other->AddComponent<EffectOnStart>();
    EXPECT_EQ(other->transform()->localScale(), (Vector3{0, 0, 0}));  // SCALE is the default kind
}

TEST_F(WidgetsTest, TheCameraStartsWiderOnNarrowScreensAndEasesToSix) {
    struct Case {
        int width, height;
        float start;
    };
    // Width over height is 0.75 in the first case and 0.5 in the second; the narrower screen
    // starts wider. The ease to 6 takes about 4 s and is halfway at 2 s: from 7.48 that is (7.48 +
    // 6) / 2 = 6.74.
    for (Case c : {Case{750, 1000, 7.48f}, Case{500, 1000, 8.6f}}) {
        engine::Camera::SetScreenSize(c.width, c.height);
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        auto* cam = go->AddComponent<engine::Camera>();
        auto* animator = go->AddComponent<engine::Animator>();
        // The animator starts switched off so the check after the ease proves that the fixer
        // turned it on.
        animator->SetEnabled(false);
        go->AddComponent<AspectRatioFixer>();
        Step();
        EXPECT_NEAR(cam->orthographicSize, c.start, 0.01f);
        StepSeconds(2.0);
        EXPECT_NEAR(cam->orthographicSize, (c.start + 6) / 2, 0.05f);
        StepSeconds(2.1);
        EXPECT_FLOAT_EQ(cam->orthographicSize, 6.0f);
        EXPECT_TRUE(animator->enabled());
        engine::Destroy(go);
        // Destruction needs a frame to take effect; without it the next case would add a second
        // object tagged as the main camera beside this one.
        Step();
    }
    engine::Camera::SetScreenSize(720, 1280);
}

TEST_F(WidgetsTest, FlyingCopiesFollowThePathOneAfterAnotherAndGoAtItsEnd) {
    engine::Templates::Register("Test/Icon", [](engine::Transform* parent) {
        GameObject* icon = GameObject::Create("Icon", parent);
        icon->AddComponent<OnComplete>();
        return icon;
    });
    auto* spawner = GameObject::Create("Spawner")->AddComponent<SpawnAndMoveObjects>();
    spawner->objectTemplate.path = "Test/Icon";
    spawner->quality = 2;
    spawner->gapTime = 0.25f;
    // The path is two units long, so at speed 4 a copy travels for 0.5 s. With a gap of 0.25 s the
    // first copy lives from about 0 to 0.5 s and the second from 0.25 to 0.75 s.
    spawner->tweenArgs.speed = 4;
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{1, 1, 0}}) {
        GameObject* point = GameObject::Create("Point");
        point->transform()->SetPosition(p);
        spawner->path.emplace_back(point->transform());
    }
    spawner->DoTask();
    Step();
    auto icons = [] {
        int n = 0;
        // Copies are recognised by the name given in the template; each comparison adds 0 or 1.
        for (GameObject* go : engine::World::Get().objects()) n += go->name() == "Icon";
        return n;
    };
    EXPECT_EQ(icons(), 1);
    StepSeconds(0.3);
    EXPECT_EQ(icons(), 2);
    StepSeconds(0.35);  // the first has gone the 2 units
    EXPECT_EQ(icons(), 1);
    // At about 0.95 s both copies have finished and no third has appeared, so quality 2 means two
    // copies in all.
    StepSeconds(0.3);
    EXPECT_EQ(icons(), 0);
    EXPECT_EQ(spawner->waypoints.size(), 3u);
}

}  // namespace
