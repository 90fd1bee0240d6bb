// The meteor strike: a falling bomb dropped onto a ball near the front of the
// longer chain.
#include "chain/GameState.h"
#include "chain/MonoUtils.h"
#include "chain/SphereController.h"
#include "chain/SpecialBalls.h"
#include "core/Sound.h"
#include "engine/Time.h"
#include "level/MainController.h"

using engine::Vector3;

engine::Transform* MonoUtils::GetMeteorTarget() const {
    MainController* main = MainController::instance.get();
    if (!main) return nullptr;
    const SphereController* longest = nullptr;
    for (const auto& ref : main->spheresControllers)
        if (const SphereController* c = ref.get(); c && (!longest || c->spheres.size() > longest->spheres.size()))
            longest = c;
    if (!longest || longest->spheres.empty()) return nullptr;
    const size_t index = longest->spheres.size() > 3 ? 2 : 0;
    return longest->spheres[index]->transform();
}

void MonoUtils::CreateMeteor() {
    StartCoroutine(MeteorStrike());
}

engine::Routine MonoUtils::MeteorStrike() {
    co_await engine::WaitUntil([] { return GameState::IsNormal(); });
    co_await engine::WaitForSeconds(0.1f);
    engine::Ref<engine::Transform> target = GetMeteorTarget();
    if (!target || !rainBomb) co_return;
    const Vector3 start = target->position() + Vector3{-3, 8, -4};
    engine::GameObject* go = engine::Instantiate(rainBomb, start, engine::Quaternion::identity());
    Sphere* strike = go ? go->GetComponent<Sphere>() : nullptr;
    if (!strike) {
        if (go) engine::World::Get().Destroy(go);
        co_return;
    }
    // A bomb in flight whose own motion is this routine's.
    strike->type = Sphere::Type::Bomb;
    strike->SetStatus(Sphere::Status::Flying);
    strike->activeFlyingSpeed = 0;
    strike->SetColliderEnabled(true);
    engine::Ref<Sphere> falling = strike;
    if (Sound::instance) Sound::instance->Play(Sound::Others::FireBall, 0.5f);
    special_balls::PlayHaptic(special_balls::Haptic::MediumImpact);
    GameState::BeginFlying();
    // The strike's contact is a bomb hit: it ends the `Flying` entry and removes the strike.
    auto landed = [&falling] { return !falling || falling->status != Sphere::Status::Flying; };
    float t = 0;
    int framesAtTarget = 0;
    while (!landed()) {
        if (!target) break;
        falling->transform()->SetPosition(start + (target->position() - start) * std::min(t, 1.0f));
        if (t >= 1 && ++framesAtTarget > METEOR_CONTACT_FRAMES) break;
        co_await engine::WaitForNextFrame{};
        t += engine::Time::deltaTime() / METEOR_FALL_TIME;
    }
    if (landed()) co_return;
    // The target went during the fall, or no contact came: the strike goes and its entry with
    // it, once; play would otherwise never be normal again.
    falling->MyDestroy(true, false, false, 0);
    GameState::EndFlying();
}
