/*
 * Checks the handlers that animation events and finished tweens call by name to switch off or
 * destroy an object, and the clip-length lookup on an animator. The handlers are first called
 * directly, then reached through the timed events of a parsed controller and through a tween's
 * completion message. Destruction is judged through a Ref after the world has stepped, since a raw
 * pointer cannot show that its object has gone.
 */
#include <gtest/gtest.h>

#include "core/AnimatorExtensions.h"
#include "core/BaseAnimEvents.h"
#include "core/OnComplete.h"
#include "core/TweenArgs.h"
#include "engine/Messages.h"
#include "engine/Tween.h"
#include "engine/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class AnimEventsTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        parent = GameObject::Create("Popup");
        child = GameObject::Create("Art", parent->transform());
        events = child->AddComponent<BaseAnimEvents>();
    }
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    BaseAnimEvents* events = nullptr;
};

TEST_F(AnimEventsTest, DisablingReachesItsOwnOrItsParentsObject) {
    events->DisableObject();
    EXPECT_FALSE(child->activeSelf());
    EXPECT_TRUE(parent->activeSelf());
    child->SetActive(true);
    events->DisableParentObject();
    EXPECT_FALSE(parent->activeSelf());
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(AnimEventsTest, DestroyingReachesItsOwnOrItsParentsObject) {
    // A Ref tests false once its object is destroyed, while the fixture's raw pointers would be
    // left dangling.
    Ref<GameObject> keptParent(parent), keptChild(child);
    events->DestroyObject();
    Step();
    EXPECT_FALSE(keptChild);
    EXPECT_TRUE(keptParent);

    // The first Art is gone by now, so the parent case needs a new child to call from.
    auto* art = GameObject::Create("Art", parent->transform())->AddComponent<BaseAnimEvents>();
    art->DestroyParentObject();
    Step();
    EXPECT_FALSE(keptParent);
}

TEST_F(AnimEventsTest, AParentEventOnARootIsLoggedAndDoesNothing) {
    auto* root = GameObject::Create("Root")->AddComponent<BaseAnimEvents>();
    root->DisableParentObject();
    root->DestroyParentObject();
    Step();
    EXPECT_TRUE(root->gameObject()->activeSelf());
    EXPECT_TRUE(Logged("no parent"));
}

TEST_F(AnimEventsTest, AFinishedMoveRemovesTheMovedCopy) {
    auto* copy = GameObject::Create("Copy")->AddComponent<OnComplete>();
    Ref<GameObject> kept(copy->gameObject());
    copy->OnMoveComplete();
    Step();
    EXPECT_FALSE(kept);
}

TEST_F(AnimEventsTest, AnAnimationNamesTheEventsThatRunThem) {
    auto* animator = child->AddComponent<Animator>();
    animator->SetController(Animator::ParseController(
        "Toast", R"({"states": [{"name": "Show", "length": 0.5,
                                 "events": [{"time": 0.25, "function": "DisableObject"}]},
                                {"name": "Hide", "length": 0.5,
                                 "events": [{"time": 0.25, "function": "DestroyParentObject"}]}],
                     "transitions": [{"to": "Hide", "trigger": "Hide"}]})"));
    // 0.3 s passes Show's event at 0.25 but not the state's end at 0.5.
    StepSeconds(0.3);
    EXPECT_FALSE(child->activeSelf());
    child->SetActive(true);
    Ref<GameObject> keptParent(parent);
    // Hide has its own event at 0.25, which the 0.4 s below passes, so the parent goes.
    animator->SetTrigger("Hide");
    StepSeconds(0.4);
    EXPECT_FALSE(keptParent);
}

TEST_F(AnimEventsTest, AMoveWithTweenArgsEndsByRemovingTheMovedCopy) {
    TweenArgs args;  // 0.7 units per second, linear, no loop
    auto* copy = GameObject::Create("Flying icon")->AddComponent<OnComplete>();
    Ref<GameObject> kept(copy->gameObject());
    // The path is 0.7 + 0.7 = 1.4 units long, so at 0.7 units per second it takes 2 s. At 1.9 s
    // the icon has covered 1.33 units, which puts it 0.63 up the second leg; the further 0.2 s
    // ends the move.
    auto move = Tweens::MoveAlong(copy->transform(), {{0, 0, 0}, {0.7f, 0, 0}, {0.7f, 0.7f, 0}}, args.speed);
    move->SetEase(args.easeType).SetLoops(args.loopType);
    // The callback holds a Ref, not a raw pointer, so an icon destroyed in mid-flight is sent no
    // message.
    move->OnComplete([go = kept] {
        if (go) SendMessage(go.get(), "OnMoveComplete");
    });
    StepSeconds(1.9);
    EXPECT_TRUE(kept);
    EXPECT_NEAR(copy->transform()->position().y, 0.63f, 0.03f);
    StepSeconds(0.2);
    EXPECT_FALSE(kept);
}

TEST_F(AnimEventsTest, ClipLengthByExactNameOrZero) {
    auto* animator = parent->AddComponent<Animator>();
    // Both states use the same clip name with different lengths, and the first one's 0.4 is
    // expected. A name that differs in case gives 0 and is logged; a null animator gives 0 too.
    animator->SetController(Animator::ParseController(
        "Popup", R"({"states": [{"name": "Open", "clip": "PopupOpen", "length": 0.4},
                                {"name": "Close", "clip": "PopupOpen", "length": 0.9}]})"));
    EXPECT_FLOAT_EQ(AnimatorExtensions::GetAnimationClipLength(animator, "PopupOpen"), 0.4f);
    EXPECT_EQ(AnimatorExtensions::GetAnimationClipLength(animator, "popupopen"), 0.0f);
    EXPECT_EQ(AnimatorExtensions::GetAnimationClipLength(nullptr, "PopupOpen"), 0.0f);
    EXPECT_TRUE(Logged("popupopen"));
}

}  // namespace
