/*
 * Passes a named animation event on to MissionsHandler, and drops it when the handler reference is
 * empty.
 */
#include "level/MissionsAnimEvents.h"

#include "level/MissionsHandler.h"

MissionsAnimEvents::MissionsAnimEvents() {
    AddMessage("MoveMissionsFromMiddleToHeader", [this] { MoveMissionsFromMiddleToHeader(); });
}

void MissionsAnimEvents::MoveMissionsFromMiddleToHeader() {
    if (MissionsHandler* h = missionsHandler.get()) h->AnimEvent_MoveMissionsFromMiddleToHeader();
}
