#include "screens/RewardsDispatcherController.h"

#include <fmt/format.h>

#include "core/CUtils.h"
#include "core/CoroutineHelpers.h"
#include "core/SoundManager.h"
#include "core/Timer.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "screens/RewardHeader.h"
#include "sdk/Haptics.h"

using engine::Transform;
using engine::Vector3;
using MiddlePoint = GenericRewardHelper::MiddlePoint;
using RewardAnimation = RewardsDispatcherController::RewardAnimation;

namespace {

RewardAnimation* FindContaining(std::vector<RewardAnimation>& entries, const std::string& name) {
    const std::string key = CUtils::ToLowerInvariant(name);
    for (auto& entry : entries)
        if (CUtils::ToLowerInvariant(entry.rewardName).find(key) != std::string::npos) return &entry;
    return nullptr;
}

void RigidImpact() { sdk::Haptics::PlayPreset(sdk::Haptics::Preset::RigidImpact); }

void Run(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

void RewardsDispatcherController::Awake() {
    SingletonPattern::Awake();
    if (!IsTheInstance()) return;
    for (engine::GameObject* go : engine::World::Get().objects())
        if (go->name() == "EventSystem" && !go->IsDestroyPending()) {
            eventSystem = go;
            break;
        }
}

RewardAnimation* RewardsDispatcherController::GetRewardAnimation(const std::string& name) {
    return FindContaining(rewardAnimationsGain, name);
}

RewardAnimation* RewardsDispatcherController::SpendRewardAnimation(const std::string& name) {
    return FindContaining(rewardAnimationsSpend, name);
}

Transform* RewardsDispatcherController::FlightsParent() const {
    return flightsParent ? flightsParent.get() : transform()->parent();
}

GenericRewardHelper* RewardsDispatcherController::MakeCopy(RewardAnimation& entry) {
    engine::GameObject* copy = engine::Instantiate(entry.rewardInstance, FlightsParent());
    if (!copy) return nullptr;
    auto* helper = copy->GetComponent<GenericRewardHelper>();
    if (!helper) {
        engine::Log::Error("[reward] the template of '" + entry.rewardName + "' has no flight");
        engine::Destroy(copy);
    }
    return helper;
}

void RewardsDispatcherController::Fly(RewardAnimation* entry, const Flight& flight, bool disableInput,
                                      Landing landing) {
    GenericRewardHelper* helper = entry && entry->origin && entry->destination ? MakeCopy(*entry) : nullptr;
    if (!helper) {
        // Nothing to show: the landing still runs, so whoever waits on it goes on.
        engine::Log::Warning(fmt::format("[reward] no flight for '{}'; it lands at once", flight.key));
        static RewardAnimation none;
        landing(entry ? *entry : none);
        return;
    }
    if (flight.sprite) helper->AssignSprites(*flight.sprite);
    if (flight.amount) helper->AddAmount(*flight.amount);
    engine::Ref<RewardsDispatcherController> self(this);
    helper->Init(disableInput, entry->origin->position(), entry->destination->position(), flight.middlePoint, 0,
                 [self, entry, landing] {
                     if (self) landing(*entry);
                 });
}

void RewardsDispatcherController::GainCoins(const std::string& amount, bool disableInput, Action OnComplete) {
    Fly(GetRewardAnimation("coins"), {"coins", MiddlePoint::UP_RIGHT, {}, amount}, disableInput,
        [this, OnComplete](RewardAnimation& entry) {
            Run(OnComplete);
            // The counter is refreshed once every coin is in; the caller goes on before that.
            RewardAnimation* landed = &entry;
            Timer::ScheduleRT(this, COINS_LANDING_DELAY, [landed] { landed->OnCompleted.Invoke(); });
        });
}

void RewardsDispatcherController::GainStars(bool disableInput, Action OnComplete) {
    SoundManager::PlaySound(Sounds::GAIN_STAR_FROM_GAMEPLAY);
    Fly(GetRewardAnimation("stars"), {"stars", MiddlePoint::UP_LEFT, {}, {}}, disableInput,
        [OnComplete](RewardAnimation& entry) {
            entry.OnCompleted.Invoke();
            Run(OnComplete);
            SoundManager::PlaySound(Sounds::ADD_STAR_IN_HEADER);
        });
}

void RewardsDispatcherController::GainLives(float initialDelay, bool disableInput, Action OnComplete) {
    Timer::Schedule(this, initialDelay, [this, disableInput, OnComplete] {
        Fly(GetRewardAnimation("life"), {"life", MiddlePoint::UP_LEFT, {}, {}}, disableInput,
            [OnComplete](RewardAnimation& entry) {
                entry.OnCompleted.Invoke();
                Run(OnComplete);
            });
    });
}

void RewardsDispatcherController::GainBalls(const std::string& ballSprite, const std::string& amount,
                                            bool disableInput, Action OnComplete) {
    Fly(GetRewardAnimation("balls"), {"balls", MiddlePoint::UP_RIGHT, ballSprite, amount}, disableInput,
        [OnComplete](RewardAnimation& entry) {
            entry.OnCompleted.Invoke();
            Run(OnComplete);
            SoundManager::PlaySound(Sounds::GAIN_BALLS_FOR_EVENT_MISSIONS);
        });
}

void RewardsDispatcherController::GainReward(const std::string& rewardName, const std::string& rewardIcon,
                                             const std::string& amount, bool disableInput, Action OnComplete) {
    Fly(GetRewardAnimation(rewardName), {rewardName.c_str(), MiddlePoint::MANUAL, rewardIcon, amount}, disableInput,
        [OnComplete](RewardAnimation& entry) {
            entry.OnCompleted.Invoke();
            Run(OnComplete);
        });
}

void RewardsDispatcherController::GainRewardExisting(const std::string& rewardName, Transform* obj,
                                                     bool disableInput, const std::string& amount,
                                                     Action OnComplete) {
    RewardAnimation* entry = GetRewardAnimation(rewardName);
    engine::Log::Info("[qqqq] " + rewardName);
    if (!obj) {
        engine::Log::Warning("[reward] nothing to send for '" + rewardName + "'");
        Run(OnComplete);
        return;
    }
    const std::string name = CUtils::ToLowerInvariant(rewardName);
    engine::Ref<Transform> target(obj);
    engine::Ref<RewardsDispatcherController> self(this);
    auto shrink = [target](float duration, std::function<void()> then) {
        const Vector3 from = target->localScale();
        engine::Tweens::To(target.get(), duration,
                           [target, from](float p) {
                               if (target) target->SetLocalScale(Vector3::LerpUnclamped(from, Vector3::one() * 0.001f, p));
                           })
            ->SetEase(engine::Tween::Ease::OutBack)
            .OnComplete(std::move(then));
    };
    if (name.find("coins") != std::string::npos) {
        // The coins fly without blocking input; the caller's action runs when they complete.
        shrink(0.4f, [self, target, amount, OnComplete] {
            if (target) engine::Destroy(target->gameObject());
            if (self) self->GainCoins(amount, false, OnComplete);
        });
    } else if (name.find("life") != std::string::npos) {
        shrink(0.2f, [self, entry, target, disableInput, OnComplete] {
            if (!self) return;
            if (target) target->gameObject()->SetActive(false);
            self->CarryExisting(entry, target, disableInput, OnComplete);
        });
    } else {
        CarryExisting(entry, target, disableInput, OnComplete);
    }
}

void RewardsDispatcherController::CarryExisting(RewardAnimation* entry, engine::Ref<Transform> obj, bool disableInput,
                                                Action OnComplete) {
    GenericRewardHelper* helper = entry && entry->origin && entry->destination && obj ? MakeCopy(*entry) : nullptr;
    if (!helper) {
        engine::Log::Warning("[reward] no flight to carry the reward; it lands at once");
        if (entry) entry->OnCompleted.Invoke();
        Run(OnComplete);
        return;
    }
    const Vector3 from = obj->position();
    const Vector3 spawn{from.x, from.y, entry->origin->position().z};
    engine::Ref<RewardsDispatcherController> self(this);
    helper->InitExisting(obj.get(), disableInput, spawn, entry->destination->position(), MiddlePoint::MANUAL, 0,
                         [self, entry, OnComplete] {
                             if (!self) return;
                             entry->OnCompleted.Invoke();
                             Run(OnComplete);
                         });
}

void RewardsDispatcherController::MoveBezier(Transform* obj, Vector3 from, Vector3 to, float duration,
                                             Action OnComplete) {
    if (!obj || transform()->childCount() < 2) {
        engine::Log::Warning("[reward] nothing to move, or no centre and control point");
        Run(OnComplete);
        return;
    }
    engine::Ref<Transform> target(obj);
    CoroutineHelpers::MoveBezier(
        this, from, to, transform()->GetChild(1)->position(), duration,
        [target](Vector3 p) {
            if (target) target->SetPosition(p);
        },
        OnComplete);
}

void RewardsDispatcherController::MoveToCenter(Transform* obj, float duration, Action OnComplete) {
    if (!obj || transform()->childCount() < 1) return MoveBezier(nullptr, {}, {}, 0, OnComplete);
    MoveBezier(obj, obj->position(), transform()->GetChild(0)->position(), duration, std::move(OnComplete));
}

void RewardsDispatcherController::MoveToOrigin(Transform* obj, Vector3 target, float duration, Action OnComplete) {
    if (transform()->childCount() < 1) return MoveBezier(nullptr, {}, {}, 0, OnComplete);
    MoveBezier(obj, transform()->GetChild(0)->position(), target, duration, std::move(OnComplete));
}

void RewardsDispatcherController::OnCoinsCompletedVisual() {
    if (RewardHeader* header = RewardHeader::Current()) header->Coins_RefreshTextOnly();
    RigidImpact();
}

void RewardsDispatcherController::OnStarsCompletedVisual() {
    if (RewardHeader* header = RewardHeader::Current()) {
        header->AddStar_RefreshTextOnly();
        header->Stars_AnimateAdd();
    }
    RigidImpact();
}

void RewardsDispatcherController::OnLivesCompletedVisual() {
    RewardHeader* header = RewardHeader::Current();
    if (!header || !header->IsVisible()) return;
    header->ShowLifeRewardFullAnimation(0);
    RigidImpact();
}

void RewardsDispatcherController::OnBallsCompletedVisual() { RigidImpact(); }

void RewardsDispatcherController::OnPowerUpsCompletedVisual(Transform* obj) {
    if (obj)
        if (auto* animator = obj->gameObject()->GetComponent<engine::Animator>()) animator->Play("ItemArriving");
    SoundManager::PlaySound(Sounds::MOVE_REWARD_TO_LEVEL);
    RigidImpact();
}

void RewardsDispatcherController::OnBoostersCompletedVisual(Transform* obj) { OnPowerUpsCompletedVisual(obj); }

bool RewardsDispatcherController::BindLandingHandler(RewardAnimation& entry, const std::string& handlerName,
                                                     Transform* argument) {
    engine::Ref<RewardsDispatcherController> self(this);
    engine::Ref<Transform> arg(argument);
    using Handler = void (RewardsDispatcherController::*)();
    using ObjectHandler = void (RewardsDispatcherController::*)(Transform*);
    const std::pair<const char*, Handler> plain[] = {
        {"OnCoinsCompletedVisual", &RewardsDispatcherController::OnCoinsCompletedVisual},
        {"OnStarsCompletedVisual", &RewardsDispatcherController::OnStarsCompletedVisual},
        {"OnLivesCompletedVisual", &RewardsDispatcherController::OnLivesCompletedVisual},
        {"OnBallsCompletedVisual", &RewardsDispatcherController::OnBallsCompletedVisual},
    };
    const std::pair<const char*, ObjectHandler> withObject[] = {
        {"OnPowerUpsCompletedVisual", &RewardsDispatcherController::OnPowerUpsCompletedVisual},
        {"OnBoostersCompletedVisual", &RewardsDispatcherController::OnBoostersCompletedVisual},
    };
    for (auto& [name, handler] : plain)
        if (handlerName == name) {
            // A structured binding is not captured by every compiler: copy it.
            entry.OnCompleted.AddListener([self, method = handler] {
                if (self) (self.get()->*method)();
            });
            return true;
        }
    for (auto& [name, handler] : withObject)
        if (handlerName == name) {
            entry.OnCompleted.AddListener([self, method = handler, arg] {
                if (self) (self.get()->*method)(arg.get());
            });
            return true;
        }
    return false;
}
