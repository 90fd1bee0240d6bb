/*
 * Plays the blink sound when the overlay's animation sends the message bound in the constructor.
 */
#include "level/PowersOnBallsAnimEvents.h"

#include "core/SoundManager.h"

PowersOnBallsAnimEvents::PowersOnBallsAnimEvents() {
    AddMessage("PlaySound_Blink", [this] { PlaySound_Blink(); });
}

void PowersOnBallsAnimEvents::PlaySound_Blink() {
    SoundManager::PlaySound(Sounds::POWER_ON_BALLS_BLINK);
}
