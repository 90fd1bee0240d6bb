// The stone golem: its health and its bounds, which touches hit it, its blink,
// its protection and actions, its death and the goal it meets; on its own from
// its template, and standing in a boss level of the gameplay scene.
#include "level/BossController_StoneGolem.h"

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "core/Sound.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "level/BallShooter.h"
#include "level/BossMissionDataSO.h"
#include "level/LevelController.h"
#include "level/LevelDifficultySO.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "scenes/BossTemplate.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "scenes/TutorialObjects.h"
#include "screens/TutorialController.h"
#include "tests/support/TestWorld.h"

namespace {

using T = Sphere::Type;
using Golem = BossController_StoneGolem;

// A ball as the cannon fires it: tagged, in flight, with its entry on the play-state stack.
Sphere* Shot(T kind) {
    auto* go = engine::GameObject::Create("Shot");
    go->SetTag("Sphere");
    auto* s = go->AddComponent<Sphere>();
    s->type = kind;
    s->SetStatus(Sphere::Status::Flying);
    // Every call adds an entry that has to be ended again. The boss does so for a ball it breaks;
    // for a ball it lets pass, the test calls EndFlying itself, or the next check for normal play
    // would fail.
    GameState::BeginFlying();
    return s;
}

class BossTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameState::Init();
        scenes::RegisterBossTemplates();
    }
    // The health bounds are static, so a test that changes them would alter every boss made later.
    // They go back to 3 and 6 here.
    void TearDown() override {
        LevelDifficultySO::minHealthBossValue = 3;
        LevelDifficultySO::maxHealthBossValue = 6;
        TestWorld::TearDown();
    }
    // Behaviour and data are set before BossAppear puts the boss into play. The zeros leave offset
    // and delays at their base. Health is clamped to the bounds, so asking for less than 3 still
    // gives 3, and a test that wants a weaker boss writes the field itself.
    Golem* MakeBoss(int health = 3, Golem::BossBehaviour behaviour = Golem::BossBehaviour::STONE_WALL_AND_FOG) {
        engine::GameObject* go = engine::Templates::Instantiate(scenes::STONE_GOLEM_TEMPLATE);
        auto* boss = go->GetComponent<Golem>();
        boss->bossBehaviour = behaviour;
        boss->AssignData(nullptr, health, 0, 0, 0);
        boss->BossAppear();
        return boss;
    }
    // The effect's number is the index into bossSounds, so the list must have an entry for it; do
    // not call this on a boss whose sounds were cleared.
    bool Playing(Golem* boss, Golem::StoneGolemSoundEffect e) {
        return boss->bossSounds[static_cast<size_t>(e)].audioSource->isPlaying();
    }
};

}  // namespace

TEST_F(BossTest, HealthIsTheBasePlusTheOffsetWithinTheBounds) {
    struct Case {
        int base, offset, min, max, health;
    };
    // The sum is formed first and clamped after: 5 + 3 = 8 comes down to 6, and 1 - 2 = -1 goes up
    // to 3. The last two rows move the bounds, which lets 8 and 2 through unchanged.
    const Case cases[] = {{2, 0, 3, 6, 3}, {5, 3, 3, 6, 6}, {4, 0, 3, 6, 4}, {5, -1, 3, 6, 4},
                          {1, -2, 3, 6, 3}, {8, 0, 3, 6, 6}, {8, 0, 3, 9, 8}, {2, 0, 1, 6, 2}};
    for (const Case& c : cases) {
        LevelDifficultySO::minHealthBossValue = c.min;
        LevelDifficultySO::maxHealthBossValue = c.max;
        Golem golem;
        // The 2 lengthens the intervals between actions, so the stones' 15 s become 17, and the
        // 0.5 lengthens the blink. The first action's 7 s take no part in this.
        golem.AssignData(nullptr, c.base, c.offset, 2, 0.5f);
        EXPECT_EQ(golem.health, c.health) << c.base << " + " << c.offset;
        EXPECT_FLOAT_EQ(golem.repeatingActionDelay_Stones, 17);
        EXPECT_FLOAT_EQ(golem.repeatingActionDelay_Fog, 27);
        EXPECT_FLOAT_EQ(golem.invulnerableDuration, 3.5f);
        EXPECT_FLOAT_EQ(golem.initialActionDelay, 7) << "the first action keeps its delay";
    }
}

TEST_F(BossTest, OnlyABallInFlightHitsItAndThenItBlinksForItsTime) {
    Golem* boss = MakeBoss(3);
    // A chain ball rolling past and a spinner's activation collider (no ball on it) are no hits.
    Sphere* chainBall = Shot(T::Sphere1);
    chainBall->SetStatus(Sphere::Status::Moving);
    // Shot added a flight, but this ball is rolling, so the entry is taken off again to keep the
    // later check for normal play honest.
    GameState::EndFlying();
    boss->OnTriggerDetected(chainBall->gameObject());
    // It carries the tag but no Sphere component, so the tag alone must not count as a hit.
    auto* activation = engine::GameObject::Create("Activation");
    activation->SetTag("Sphere");
    boss->OnTriggerDetected(activation);
    EXPECT_EQ(boss->health, 3);
    EXPECT_EQ(chainBall->status, Sphere::Status::Moving);

    Sphere* first = Shot(T::Sphere2);
    boss->OnTriggerDetected(first->gameObject());
    EXPECT_EQ(boss->health, 2);
    EXPECT_EQ(first->status, Sphere::Status::Destroyed) << "the ball breaks on it";
    EXPECT_TRUE(GameState::IsNormal()) << "its flight ended with it";
    EXPECT_TRUE(boss->invulnerable);

    // Within the blink a second ball is ignored and flies on, its flight still its own.
    Sphere* second = Shot(T::Sphere3);
    boss->OnTriggerDetected(second->gameObject());
    EXPECT_EQ(boss->health, 2);
    EXPECT_EQ(second->status, Sphere::Status::Flying);
    EXPECT_TRUE(GameState::IsFlying());
    // The boss ignored this ball and so did not end its flight.
    GameState::EndFlying();
    Step();
    EXPECT_TRUE(boss->animator->IsInState("Hit"));

    // The extra 0.05 s carries the clock just past the end of the blink.
    StepSeconds(boss->invulnerableDuration + 0.05);
    EXPECT_FALSE(boss->invulnerable);
    EXPECT_TRUE(boss->animator->IsInState("Idle"));
    boss->OnTriggerDetected(Shot(T::Sphere4)->gameObject());
    EXPECT_EQ(boss->health, 1);
    // Three shots reached it, and the one during the blink is not counted.
    EXPECT_EQ(boss->hitsTaken, 2);
}

TEST_F(BossTest, ProtectionCrumblesBallsWhileDragonFireAndUnwokenPowersPass) {
    Golem* boss = MakeBoss(4);
    // Set directly, which saves waiting for the stones or the fog to raise it.
    boss->isProtected = true;
    Sphere* plain = Shot(T::Sphere1);
    boss->OnTriggerDetected(plain->gameObject());
    EXPECT_EQ(plain->status, Sphere::Status::Destroyed);
    EXPECT_EQ(boss->health, 4);
    EXPECT_EQ(boss->ballsCrumbled, 1);
    EXPECT_TRUE(GameState::IsNormal());

    Sphere* fire = Shot(T::Dracaris);
    boss->OnTriggerDetected(fire->gameObject());
    EXPECT_EQ(fire->status, Sphere::Status::Flying) << "dragon fire passes a protected boss";
    EXPECT_EQ(boss->health, 4);
    EXPECT_TRUE(GameState::IsFlying()) << "and keeps its own flight until it leaves the board";
    GameState::EndFlying();

    Sphere* power = Shot(T::WinStreak);
    // The protection is lifted first, so it is the power's unwoken state that lets it pass and not
    // the wall.
    boss->isProtected = false;
    boss->OnTriggerDetected(power->gameObject());
    EXPECT_EQ(power->status, Sphere::Status::Flying) << "an unwoken win-streak power passes";
    EXPECT_EQ(boss->health, 4);
    GameState::EndFlying();

    // The same kind of ball as before, now without protection: health goes from 4 to 3, yet the
    // ball is neither broken nor stopped.
    Sphere* fire2 = Shot(T::Dracaris);
    boss->OnTriggerDetected(fire2->gameObject());
    EXPECT_EQ(boss->health, 3) << "dragon fire hurts an unprotected boss";
    EXPECT_EQ(fire2->status, Sphere::Status::Flying) << "without being stopped";
}

TEST_F(BossTest, AShotMovingIntoItsTriggerIsAHit) {
    Golem* boss = MakeBoss(3);
    Sphere* shot = Shot(T::Sphere5);
    // The hit goes through the physics here and not through a direct call, so the shot needs a
    // collider of its own. It stays in contact for two steps and still costs only one point.
    shot->gameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    shot->transform()->SetPosition({0, -3, 0});
    Step(2);
    EXPECT_EQ(boss->health, 3);
    shot->transform()->SetPosition({0, -0.5f, 0});
    Step(2);
    EXPECT_EQ(boss->health, 2);
}

TEST_F(BossTest, StonesComeFirstThenTheFogOnTheirIntervals) {
    Golem* boss = MakeBoss(3);
    // The first action is due at 7 s. The checks fall at 6.9 s, before it, then at 7.3 s, when the
    // arrival sound plays but nothing protects yet, and at 7.8 s, when the wall is up.
    StepSeconds(6.9);
    EXPECT_FALSE(boss->isProtected);
    StepSeconds(0.4);
    EXPECT_TRUE(Playing(boss, Golem::StoneGolemSoundEffect::action_stones_arrival));
    EXPECT_FALSE(boss->isProtected);
    StepSeconds(0.5);  // the wall's arrival raises it through its animation event
    EXPECT_TRUE(boss->isProtected);
    // The 4.5 s count from the action's start at 7 s, and 0.8 s of them have passed. This step
    // ends at 11.6 s, just after the wall's end at 11.5.
    StepSeconds(4.5 - 0.8 + 0.1);
    EXPECT_FALSE(boss->isProtected) << "the wall stands 4.5 s";
    EXPECT_EQ(boss->bossActionCounter, 1);

    // The second action comes 15 s after the first, at 22 s. This step stops at 21.9 and the next
    // one at 22.1.
    StepSeconds(15 - 4.6 - 0.1);
    EXPECT_FALSE(boss->isProtected);
    StepSeconds(0.2);
    EXPECT_EQ(boss->bossActionCounter, 2);
    EXPECT_TRUE(boss->isProtected) << "the fog protects at once";
    EXPECT_TRUE(boss->fog.front()->activeSelf());
    // Protection ends before the fog is gone: at 30.6 s the boss can be hit while the fog object
    // is still active, and by 36 s that is off too.
    StepSeconds(8.5);
    EXPECT_FALSE(boss->isProtected);
    EXPECT_TRUE(boss->fog.front()->activeSelf()) << "it departs for a while";
    StepSeconds(5.4);
    EXPECT_FALSE(boss->fog.front()->activeSelf());
}

TEST_F(BossTest, AnActionWaitsForTheHitToEndAndAPassiveBossNeverActs) {
    Golem* boss = MakeBoss(3);
    // The hit lands half a second before the first action is due. At 8 s that action is overdue
    // and still held back; by 10.5 s the blink has ended and the wall is up.
    StepSeconds(6.5);
    boss->OnTriggerDetected(Shot(T::Sphere1)->gameObject());
    StepSeconds(1.5);
    EXPECT_FALSE(boss->isProtected) << "no action cuts into a hit";
    StepSeconds(2.5);
    EXPECT_TRUE(boss->isProtected) << "the stones come once it is idle again";

    Golem* passive = MakeBoss(3, Golem::BossBehaviour::PASSIVE);
    // Looking once a second catches a wall that would stand for 4.5 s, where a single look at the
    // end could miss it.
    for (int i = 0; i < 60; ++i) {
        StepSeconds(1);
        ASSERT_FALSE(passive->isProtected);
    }
    EXPECT_EQ(passive->bossActionCounter, 0);
}

TEST_F(BossTest, HitSoundsFollowTheHealthAndAMissingEntryIsToldOnce) {
    Golem* boss = MakeBoss(3);
    Step();
    boss->OnTriggerDetected(Shot(T::Sphere1)->gameObject());
    EXPECT_TRUE(Playing(boss, Golem::StoneGolemSoundEffect::hit_impact));
    EXPECT_TRUE(Playing(boss, Golem::StoneGolemSoundEffect::hit_voice));

    Golem* last = MakeBoss(3);
    // Written straight to the field, because AssignData would raise 1 to the lower bound of 3.
    // This hit brings the health to 0.
    last->health = 1;
    last->OnTriggerDetected(Shot(T::Sphere1)->gameObject());
    EXPECT_TRUE(Playing(last, Golem::StoneGolemSoundEffect::hit_impact));
    EXPECT_FALSE(Playing(last, Golem::StoneGolemSoundEffect::hit_voice)) << "no voice on the last hit";

    Golem* mute = MakeBoss(3);
    mute->bossSounds.clear();
    // Asked for twice on purpose: the missing entry is to be logged the first time only. The 10 in
    // the message is the effect's number.
    mute->PlayBossSound(Golem::StoneGolemSoundEffect::earth_slam);
    mute->PlayBossSound(Golem::StoneGolemSoundEffect::earth_slam);
    int told = 0;
    for (const auto& l : logs())
        told += l.message.find("no sound for effect 10") != std::string::npos;
    EXPECT_EQ(told, 1);

    Sound::SetEnabled(false);
    Golem* silent = MakeBoss(3);
    // Sound is on again before the hit, so the silence can only come from the setting this boss
    // read when it was made.
    Sound::SetEnabled(true);
    silent->OnTriggerDetected(Shot(T::Sphere1)->gameObject());
    EXPECT_FALSE(Playing(silent, Golem::StoneGolemSoundEffect::hit_impact)) << "the switch is read once, at creation";
}

// --- in a boss level ---------------------------------------------------------------

namespace {

class BossLevelTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Templates, tutorial checkpoint and level number all have to be in place before the scene
        // loads, since the level starts from them.
        scenes::RegisterAll();
        TutorialController::SaveTutorialCheckpoints(scenes::FIRST_TUTORIAL_PHASE);
        LevelController::SetUnlockLevel(10);
        LevelController::SetCurrentLevel(10);
        world().LoadSceneNow(scenes::MAIN_SCENE);
        Step(2);
    }
    MissionsHandler* Goals() { return MainController::instance->missionsHandler.get(); }
    // Gives null until the golem has appeared, and also for a boss of another class, so check it
    // before use.
    Golem* Boss() { return dynamic_cast<Golem*>(Goals()->boss.get()); }
    // A pip counts when it is shown and its first child, the filling, is active as well. Pips that
    // are hidden or emptied are left out.
    int FilledPips() {
        int n = 0;
        for (const auto& pip : Goals()->bossHealthHorizontalLayout)
            n += pip->activeSelf() && pip->transform()->GetChild(0)->gameObject()->activeSelf();
        return n;
    }
};

}  // namespace

TEST_F(BossLevelTest, TheGolemAppearsWhereTheLevelSaysAndItsDeathMeetsTheGoal) {
    ASSERT_TRUE(Goals()->IsBossLevel());
    ASSERT_TRUE(dynamic_cast<BossMissionDataSO*>(Goals()->mission()));
    // The golem appears about 3.5 s into the level: not yet at 3.4, there at 3.6.
    StepSeconds(3.4);
    EXPECT_FALSE(Goals()->boss);
    StepSeconds(0.2);
    Golem* boss = Boss();
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->transform()->position(), MainController::instance->attacks->bossPosition);
    EXPECT_EQ(boss->health, 3);
    EXPECT_EQ(FilledPips(), 3) << "the header shows as many pips as it has health";
    EXPECT_TRUE(MissionsHandler::missionArrivedToHeader);

    for (int hit = 0; hit < 3; ++hit) {
        // The three hits come with no time between them, so the blink after each one would swallow
        // the next. Clearing both flags lets all of them count, and the filled pips go 2, 1, 0.
        boss->invulnerable = false;
        boss->isProtected = false;
        boss->OnTriggerDetected(Shot(T::Sphere1)->gameObject());
        EXPECT_EQ(FilledPips(), 2 - hit) << "the pips empty from the last one";
    }
    // No step has run since the last hit, so the stop must happen within the hit itself.
    EXPECT_TRUE(BallShooter::instance->CheckIfShotDisabled()) << "the last hit stops shooting at once";
    for (const auto& chain : MainController::instance->spheresControllers)
        for (Sphere* s : chain->spheres)
            EXPECT_EQ(s->speed, 0) << "and the chains";
    // The two checks stand on either side of the delay, at 2.6 s and 2.8 s, so the goal can be met
    // neither early nor much too late.
    StepSeconds(2.6);
    EXPECT_FALSE(Goals()->allMissionPartsCompleted);
    StepSeconds(0.2);
    EXPECT_TRUE(Goals()->allMissionPartsCompleted) << "the goal is met 2.7 s after the last hit";
    EXPECT_TRUE(MainController::instance->isWin);
}
