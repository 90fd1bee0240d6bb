#include "level/MissionsAnimEvents.h"

#include "engine/Animator.h"
#include "level/MissionsHandler.h"

MissionsAnimEvents::MissionsAnimEvents() {
    AddMessage("MoveMissionsFromMiddleToHeader", [this] { MoveMissionsFromMiddleToHeader(); });
}

void MissionsAnimEvents::MoveMissionsFromMiddleToHeader() {
    if (MissionsHandler* h = missionsHandler.get()) h->AnimEvent_MoveMissionsFromMiddleToHeader();
}

void MissionsAnimEvents::OnEnable() {
    if (auto* animator = GetComponent<engine::Animator>(); animator && animator->runtimeAnimatorController())
        animator->Play(SHOW_STATE);
}
