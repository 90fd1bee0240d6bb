/*
 * Opens dialogs through the controller in a simulated world and checks how they stack, close,
 * pause play and report to analytics. The fixture registers the dialog templates, adds a
 * controller and installs a recording sink; tests then show a dialog, press its buttons by path or
 * send the back key, and step frames so that closing and destruction can take effect. Time scale,
 * the power-up flag and the unlocked level are shared global state, so SetUp puts them to known
 * values before each test.
 */
#include <gtest/gtest.h>

#include "core/CompleteDialog.h"
#include "core/DialogAnimationEvent.h"
#include "core/DialogController.h"
#include "core/Music.h"
#include "core/PauseDialog.h"
#include "core/SceneController.h"
#include "core/Sound.h"
#include "core/YesNoDialog.h"
#include "engine/EncryptedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/PointerEventData.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/Time.h"
#include "level/FooterBooster.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "scenes/DialogTemplates.h"
#include "scenes/MainScene.h"
#include "screens/BackButtonLogic.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "sdk/Analytics.h"
#include "sdk/Haptics.h"
#include "tests/support/TestWorld.h"

namespace {

class DialogTest : public TestWorld {
protected:
    // The unlocked level of 5 is high enough for the pause dialog to offer its menu button; the
    // test for early levels lowers it to 2. The power-up flag is static, so a test that sets it
    // would otherwise affect the next one.
    void SetUp() override {
        TestWorld::SetUp();
        scenes::RegisterDialogTemplates();
        controller = scenes::AddDialogController();
        sdk::Analytics::SetCloud(cloud);
        engine::Time::SetTimeScale(1);
        FooterBooster::gameplayPausedByPowerUp = false;
        LevelController::SetUnlockLevel(5);
    }
    // Some tests end while play is still paused, so the time scale is put back here.
    void TearDown() override {
        sdk::Analytics::Reset();
        engine::Time::SetTimeScale(1);
        TestWorld::TearDown();
    }
    // Steps one frame after asking for the dialog. The result is null when the policy refuses to
    // open it.
    Dialog* Show(DialogShow option, DialogType type = DialogType::YesNo) {
        Dialog* d = controller->ShowDialog(type, option);
        Step();
        return d;
    }
    // Calls the button's click handler directly, with no pointer or raycast involved. The ASSERT
    // leaves this helper only: with a wrong path the failure is recorded and the calling test
    // carries on.
    static void Press(engine::GameObject* root, const char* path) {
        engine::Transform* t = root->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject()->GetComponent<engine::Button>()->OnPointerClick(engine::PointerEventData{});
    }
    // Press and release each get their own frame, so two frames pass per call and the next call
    // counts as a new press.
    void BackKey() {
        engine::Input::PressKey(engine::KeyCode::Escape);
        Step();
        engine::Input::ReleaseKey(engine::KeyCode::Escape);
        Step();
    }

    const std::vector<sdk::AnalyticsEvent>& Sent() const { return cloud->events; }

    DialogController* controller = nullptr;
    std::shared_ptr<sdk::RecordingSink> cloud = std::make_shared<sdk::RecordingSink>();
};

TEST_F(DialogTest, EachPolicyTreatsTheOpenDialogAsItSays) {
    // Held as a Ref and not as a raw pointer, because the test asks later whether the dialog still
    // exists: a Ref turns false once its object is destroyed.
    engine::Ref<Dialog> first = Show(DialogShow::OVER_CURRENT);
    EXPECT_EQ(Show(DialogShow::DONT_SHOW_IF_OTHERS_SHOWING), nullptr);
    Step();
    EXPECT_EQ(controller->dialogs.size(), 1u);
    EXPECT_EQ(controller->current.get(), first.get());

    engine::Ref<Dialog> over = Show(DialogShow::OVER_CURRENT);
    EXPECT_TRUE(first && first->IsShowing());
    EXPECT_EQ(controller->current.get(), over.get());

    // Replaces just the dialog on top: over is gone, first stays underneath, and the count remains
    // 2.
    engine::Ref<Dialog> replacing = Show(DialogShow::REPLACE_CURRENT);
    EXPECT_FALSE(over);
    EXPECT_EQ(controller->dialogs.size(), 2u);

    engine::Ref<Dialog> all = Show(DialogShow::REPLACE_ALL);
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(replacing);
    ASSERT_EQ(controller->dialogs.size(), 1u);
    EXPECT_TRUE(controller->IsDialogShowing(DialogType::YesNo));
    EXPECT_FALSE(controller->IsDialogShowing(DialogType::Pause));
    // No pause dialog is open, so this call must leave the yes/no dialog alone.
    controller->CloseDialog(DialogType::Pause);
    EXPECT_TRUE(all);
    controller->CloseDialog(DialogType::YesNo);
    Step();
    EXPECT_FALSE(all);
    EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(DialogTest, ADialogHiddenByTheNextComesBackWhenThatOneCloses) {
    engine::Ref<Dialog> below = Show(DialogShow::OVER_CURRENT);
    engine::Ref<Dialog> top = Show(DialogShow::INACTIVE_CURRENT);
    // Hiding switches the object off but the dialog still counts as showing, which is how it can
    // come back later.
    EXPECT_FALSE(below->gameObject()->activeSelf());
    EXPECT_TRUE(below->IsShowing());
    controller->CloseCurrentDialog();
    Step();
    EXPECT_FALSE(top);
    ASSERT_TRUE(below);
    EXPECT_TRUE(below->gameObject()->activeSelf());
    EXPECT_EQ(controller->current.get(), below.get());
    EXPECT_EQ(controller->dialogs.size(), 1u);  // shown again, not listed twice
    below->Close();
    below->Close();  // not showing any more: nothing
    Step();
    EXPECT_TRUE(controller->dialogs.empty());
}

TEST_F(DialogTest, AnswersRunTheirCallbackAndCloseAndTheOverlayFadesInRealTime) {
    int yes = 0, no = 0;
    engine::Ref<YesNoDialog> d = controller->ShowYesNoDialog("Title", "Message", [&] { ++yes; }, [&] { ++no; },
                                                             DialogShow::OVER_CURRENT);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title->text, "Title");
    EXPECT_EQ(d->message->text, "Message");
    // With game time stopped, the fade from 0 to 0.6 can finish within 0.3 s only if it runs on
    // real time. The first alpha is read before any frame has passed.
    engine::Time::SetTimeScale(0);
    EXPECT_EQ(d->overlay->color.a, 0.0f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(d->overlay->color.a, 0.6f);
    Press(d->gameObject(), "Panel/ButtonNo");
    Step();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(d);
}

TEST_F(DialogTest, TheBackKeyClosesAnEscapableDialog) {
    engine::Ref<Dialog> d = Show(DialogShow::OVER_CURRENT);
    // The same key press is tried with the flag off and then on, so the flag alone accounts for
    // the difference.
    d->enableEscape = false;
    BackKey();
    EXPECT_TRUE(d);
    d->enableEscape = true;
    BackKey();
    EXPECT_FALSE(d);
}

TEST_F(DialogTest, ThePauseDialogStopsPlayShowsTheStoredSwitchesAndStoresThemOnContinue) {
    // Sound is stored as off before the dialog opens, while music and vibrations have nothing
    // stored and therefore show as on.
    engine::EncryptedPrefs::SetBool("sound_enabled", false);
    auto* audio = engine::GameObject::Create("Audio");
    audio->AddComponent<Sound>();
    Music* music = audio->AddComponent<Music>();
    // Each music type gets the same clip, so whichever type is played has a track.
    music->musicClips.assign(Music::TYPE_COUNT, engine::AudioClip::Create("Track", 30));
    music->Play(Music::Type::Main1, 1);
    StepSeconds(0.6);

    engine::Ref<PauseDialog> pause = dynamic_cast<PauseDialog*>(Show(DialogShow::REPLACE_CURRENT, DialogType::Pause));
    ASSERT_TRUE(pause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(pause->music->isOn());
    EXPECT_FALSE(pause->sound->isOn());
    EXPECT_TRUE(pause->vibrations->isOn());
    EXPECT_TRUE(pause->gameObject()->transform()->Find("Panel/ButtonMenu")->gameObject()->activeSelf());

    // All three switches are flipped away from their opening state, so each stored result below
    // can come only from pressing Continue.
    pause->music->SetIsOn(false);
    pause->sound->SetIsOn(true);
    sdk::Haptics::ClearPlayed();
    pause->vibrations->SetIsOn(false);
    EXPECT_TRUE(music->audioSource->isPlaying());  // stored only when the player leaves
    Press(pause->gameObject(), "Panel/ButtonContinue");
    Step();
    EXPECT_FALSE(pause);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Music::IsEnabled());
    EXPECT_FALSE(music->audioSource->isPlaying());
    EXPECT_TRUE(Sound::IsEnabled());
    EXPECT_FALSE(engine::EncryptedPrefs::GetBool("vibrations_enabled", true));
    EXPECT_FALSE(sdk::Haptics::HapticsActive());
    // Haptics activity is global and was just switched off, so it is turned on again for the tests
    // that follow.
    sdk::Haptics::SetHapticsActive(true);
}

TEST_F(DialogTest, ContinuingWhileAPowerUpIsAimedLeavesPlayPaused) {
    FooterBooster::gameplayPausedByPowerUp = true;
    auto* pause = dynamic_cast<PauseDialog*>(Show(DialogShow::REPLACE_CURRENT, DialogType::Pause));
    // With the flag set, OnNoClick leaves the time scale at 0, whereas pressing Continue in the
    // preceding test brought it back to 1.
    pause->OnNoClick();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(DialogTest, EarlyLevelsShowNoMenuButtonAndACentredContinueButton) {
    LevelController::SetUnlockLevel(2);
    auto* pause = Show(DialogShow::REPLACE_CURRENT, DialogType::Pause);
    auto* panel = pause->gameObject()->transform()->Find("Panel");
    EXPECT_FALSE(panel->Find("ButtonMenu")->gameObject()->activeSelf());
    const auto at = panel->Find("ButtonContinue")->localPosition();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.y, -230.0f);
}

TEST_F(DialogTest, TheMenuButtonGoesToTheMapOrAfterTheShopTutorialAsksToQuit) {
    LevelController::SetCurrentLevel(7);
    world().RegisterScene("Map", 1, [] {});
    // The loading scene must be registered as well, since the button loads that one first and
    // leaves the map's name in sceneNameToLoad.
    world().RegisterScene(SceneController::LOADING_SCENE, 3, [] {});
    auto* pause = Show(DialogShow::REPLACE_CURRENT, DialogType::Pause);
    Press(pause->gameObject(), "Panel/ButtonMenu");
    // The time scale is back to 1 before the new scene starts, or that scene would begin frozen.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(world().SceneLoadPending());
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].name, "From_Pause_To_Map");
    EXPECT_EQ(Sent()[0].parameters, (sdk::EventParameters{{"quit_level_no", std::int64_t{7}}}));
    Step();
    // The map is reached through the loading scene.
    EXPECT_EQ(world().activeScene().name, SceneController::LOADING_SCENE);
    EXPECT_EQ(SceneController::Instance()->sceneNameToLoad, "Map");

    // The scene has changed, so the second half sets up its own controller, menu manager and quit
    // popup. The popup is found by its name under popupsHolder, hence the parent passed to Create.
    scenes::RegisterDialogTemplates();
    controller = scenes::AddDialogController();
    engine::GameObject* menus = engine::GameObject::Create("Menus");
    menus->AddComponent<MenuManager>()->popupsHolder = menus->transform();
    menus->AddComponent<BackButtonLogic>();
    engine::GameObject* quit = engine::GameObject::Create(PauseDialog::QUIT_POPUP, menus->transform());
    quit->AddComponent<Menu>()->useAnimation = false;
    Step();
    // This stored checkpoint list, joined by #, is what turns the menu button from the map to the
    // quit popup.
    engine::PlayerPrefs::SetString("TutorialCheckpoints", "Tut_Shop#Tut_ShopExplained");
    // Cleared so that the empty check at the end speaks for the second press alone.
    cloud->events.clear();
    pause = Show(DialogShow::REPLACE_CURRENT, DialogType::Pause);
    Press(pause->gameObject(), "Panel/ButtonMenu");
    EXPECT_FALSE(world().SceneLoadPending());
    EXPECT_TRUE(quit->activeSelf());
    EXPECT_EQ(BackButtonLogic::Instance()->GetPreviousMenuName(), PauseDialog::QUIT_POPUP);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(DialogTest, ReplayRestartsTheLevelAndSaysSo) {
    LevelController::SetCurrentLevel(3);
    world().RegisterScene("Main", 2, [] {});
    auto* pause = Show(DialogShow::REPLACE_CURRENT, DialogType::Pause);
    Press(pause->gameObject(), "Panel/ButtonReplay");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(world().SceneLoadPending());
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].name, "Level_Restart");
    EXPECT_EQ(Sent()[0].parameters, (sdk::EventParameters{{"restarted_level_no", std::int64_t{3}}}));
}

TEST_F(DialogTest, AnAnimatedDialogClosesWhenItsCloseAnimationSaysSo) {
    // The dialog's animator waits in Hidden, plays Appear for 0.2 s on the show trigger and Close
    // for 0.3 s on the close trigger. Each of the two clips fires its event at its very end. The
    // animator sits on a child, so DialogAnimationEvent is placed beside it to pass the events on
    // to the dialog above.
    engine::Templates::Register("Test/Animated", [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Animated", parent);
        auto* dialog = root->AddComponent<YesNoDialog>();
        engine::GameObject* body = engine::GameObject::Create("Body", root->transform());
        auto* anim = body->AddComponent<engine::Animator>();
        anim->SetController(engine::Animator::ParseController("Dialog", R"({"states": [
            {"name": "Hidden", "length": 1, "loop": true,
             "transitions": [{"to": "Appear", "trigger": "show"}]},
            {"name": "Appear", "length": 0.2, "events": [{"time": 0.2, "function": "OnDialogShowComplete"}],
             "transitions": [{"to": "Close", "trigger": "close"}]},
            {"name": "Close", "length": 0.3, "events": [{"time": 0.3, "function": "OnDialogCloseComplete"}]}]})"));
        body->AddComponent<DialogAnimationEvent>();
        dialog->anim = anim;
        return root;
    });
    engine::Ref<Dialog> d = controller->ShowDialogUsingPrefab(engine::Prefab{"Test/Animated", {}}, DialogShow::OVER_CURRENT);
    StepSeconds(0.3);
    EXPECT_TRUE(Logged("Animated shown"));
    d->Close();
    // 0.2 s into a 0.3 s closing clip the dialog must still exist and count as showing; at 0.4 s
    // the end event has fired and it is gone.
    StepSeconds(0.2);
    EXPECT_TRUE(d);
    EXPECT_TRUE(d->IsShowing());
    StepSeconds(0.2);
    EXPECT_FALSE(d);
    EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(DialogTest, TheResultCardLightsItsStarsAndCountsItsScoreUpInRealTime) {
    engine::GameObject* go = engine::GameObject::Create("CompleteDialog");
    // Built inactive so that stars, text and score are in place before the card is shown.
    go->SetActive(false);
    auto* card = go->AddComponent<CompleteDialog>();
    for (int i = 0; i < 3; ++i) card->stars.emplace_back(engine::GameObject::Create("Star", go->transform()));
    card->scoreText = engine::GameObject::Create("Score", go->transform())->AddComponent<engine::Text>();
    card->numStars = 2;
    card->score = 900;
    engine::Time::SetTimeScale(0);
    card->Show();
    // Two stars are earned, so indexes 0 and 1 are lit and index 2 is dark.
    EXPECT_FALSE(card->stars[2]->activeSelf());
    EXPECT_TRUE(card->stars[1]->activeSelf());
    StepSeconds(0.5);
    // Half a second into the count, 900 should stand near 450; the bounds of 300 and 600 allow for
    // frame timing. The final value is checked after 1.1 s, with the time scale at 0 throughout.
    const int halfway = std::stoi(card->scoreText->text);
    EXPECT_GT(halfway, 300);
    EXPECT_LT(halfway, 600);
    StepSeconds(0.6);
    EXPECT_EQ(card->scoreText->text, "900");
}

class PauseInPlayTest : public DialogTest {};

TEST_F(PauseInPlayTest, TheBackKeyDuringALevelPausesAndTheNextResumesWithoutPausingAgain) {
    LevelController::SetCurrentLevel(1);
    scenes::RegisterMainScene();
    ASSERT_TRUE(world().LoadSceneNow(scenes::MAIN_SCENE));
    Step(30);
    BackKey();
    // Fetched anew, because the fixture's own controller was made before the main scene was
    // loaded.
    DialogController* dc = DialogController::instance.get();
    ASSERT_TRUE(dc);
    EXPECT_TRUE(dc->IsDialogShowing(DialogType::Pause));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // One press must close the dialog without also reaching the level's own back handling, which
    // would pause again at once. The third press shows that the level still reacts to the key
    // afterwards.
    BackKey();
    EXPECT_FALSE(dc->IsDialogShowing());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    BackKey();
    EXPECT_TRUE(dc->IsDialogShowing(DialogType::Pause));
}

}  // namespace
