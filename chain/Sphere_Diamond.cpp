#include "chain/Sphere_Diamond.h"

#include "chain/SpecialBalls.h"
#include "screens/TutorialController.h"

void Sphere_Diamond::OnEnable() {
    // While the tutorial explains diamonds, this one is drawn over its neighbours.
    if (TutorialController::tutorialAvailable &&
        !TutorialController::CheckIfPhaseCompleted("Tut_DiamondExplained"))
        if (engine::SpriteRenderer* g = graphics.get()) g->sortingOrder = 1;
}

void Sphere_Diamond::DestroyDiamond() {
    if (status == Status::Destroyed) return;
    if (engine::Animator* a = animator.get()) {
        engine::GameObject* visual = a->gameObject();
        if (visual != gameObject()) {
            // The shattering plays on where the ball was.
            visual->transform()->SetParent(nullptr, true);
            engine::World::Get().Destroy(visual, 1.5f);
        }
        a->Play("Explosion");
    }
    BeginExploding();
    MyDestroy(false, true, true, 0);
}

void Sphere_Diamond::UpdateSortingLayerForUI_CollectMission() {
    if (engine::SpriteRenderer* g = graphics.get()) g->sortingLayerName = "UI";
}

void Sphere_Diamond::UpdateRotation(float /*rollSpeed*/) {
    special_balls::KeepUpright(transform());
}
