#include "economy/LifeSO.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"

int LifeSO::CurrentLives() {
    return engine::PlayerPrefs::GetInt(LIFE_AMOUNT, MAX_LIVES);
}

void LifeSO::RemoveLife() {
    engine::PlayerPrefs::SetInt(LIFE_AMOUNT, std::max(CurrentLives() - 1, 0));
}
