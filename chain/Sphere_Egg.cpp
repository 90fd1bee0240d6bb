/*
 * Keeps a rolling egg heading forward and, on hatching, spawns the dragon and sends it off.
 */
#include "chain/Sphere_Egg.h"

#include "chain/SphereController.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"

void Sphere_Egg::Update() {
    // The base update goes first, so a backward turn made in it is undone within the same frame.
    Sphere::Update();
    // A rolling egg never turns back: it is on its way into the hole.
    if (status == Status::Rolling && Direction() == -1) {
        SetDirection(1);
        speed = ROLLING_SPEED;
    }
}

void Sphere_Egg::HatchDragon() {
    if (engine::GameObject* dragon = engine::Instantiate(spawnDragonPrefab, Position(), engine::Quaternion::identity())) {
        eggDragonHelper = dragon->GetComponent<EggDragonHelper>();
        if (EggDragonHelper* helper = eggDragonHelper.get()) helper->MoveDragon();
    }
    // Sounds and the controller's bookkeeping follow even when no dragon was created.
    SoundManager::StopSound(Sounds::EGG_BALL_ROLLING);
    SoundManager::PlaySound(Sounds::EGG_BALL_HATCH);
    if (SphereController* c = controller.get()) c->RemoveEggFromRollingEggs();
}
