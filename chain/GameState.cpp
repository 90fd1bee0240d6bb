#include "chain/GameState.h"

#include <algorithm>

void GameState::Init() {
    states = {State::Normal};
}

bool GameState::Contains(State s) {
    return std::find(states.begin(), states.end(), s) != states.end();
}

void GameState::RemoveFirst(State s) {
    // `Normal` is the floor of the stack and never leaves it.
    if (s == State::Normal) return;
    auto it = std::find(states.begin(), states.end(), s);
    if (it != states.end()) states.erase(it);
}

void GameState::EndAndNotify(State s) {
    RemoveFirst(s);
    if (IsNormal()) OnNormalState.Invoke();
}
