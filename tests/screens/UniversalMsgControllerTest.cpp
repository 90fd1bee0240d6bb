/*
 * Shows a message twice on one UniversalMsgController and checks text, position and animation
 * after a frame: the first call also moves the object, the second only restarts the animation.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "screens/UniversalMsgController.h"
#include "tests/support/TestWorld.h"

namespace {

class UniversalMsgControllerTest : public TestWorld {};

TEST_F(UniversalMsgControllerTest, AMessageIsWrittenAndPlaysFromItsStartWhereverItIsAsked) {
    auto* go = engine::GameObject::Create("Message");
    auto* msg = go->AddComponent<UniversalMsgController>();
    msg->animator = go->AddComponent<engine::Animator>();
    msg->animator->SetController(engine::Animator::LoadController("UniversalMsg"));
    msg->text = go->AddComponent<engine::RichText>();

    msg->ShowMessageAndSetPosition("Claim previous offer to unlock", {1, 2, 0});
    Step();
    EXPECT_EQ(msg->text->text, "Claim previous offer to unlock");
    EXPECT_EQ(go->transform()->position(), (engine::Vector3{1, 2, 0}));
    EXPECT_TRUE(msg->animator->GetCurrentAnimatorStateInfo(0).IsName(UniversalMsgController::ARRIVAL_AND_DEPARTING));
    // Moves the animation well past its start. Without this wait, the last check would pass even
    // if the second message did not restart it.
    StepSeconds(0.5);
    msg->ShowMessage("again", {9, 9, 0});  // the position is not used
    Step();
    EXPECT_EQ(go->transform()->position(), (engine::Vector3{1, 2, 0}));
    EXPECT_LT(msg->animator->normalizedTime(), 0.05f) << "played again from its start";
}

}  // namespace
