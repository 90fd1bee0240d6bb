#pragma once
// The play-state stack that gates shooting and matching. Duplicates are allowed:
// every shot, insertion, gap closing and backward drive pushes its own entry and
// pops one when it ends. `Normal` stays at the bottom for the whole level.
#include <vector>

#include "engine/Event.h"

class GameState {
public:
    enum class State { Normal = 0, Flying = 1, Joining = 2, Reversing = 3, Backwarding = 4 };

    static inline std::vector<State> states{State::Normal};
    // The chains are held by a pause effect; the wave spawner waits meanwhile.
    static inline bool pauseByItem = false;
    static inline engine::Event<> OnNormalState;

    // A new level: the stack holds only `Normal`.
    static void Init();

    static void BeginFlying() { states.push_back(State::Flying); }
    static void BeginJoining() { states.push_back(State::Joining); }
    static void BeginReversing() { states.push_back(State::Reversing); }
    static void BeginBackwarding() { states.push_back(State::Backwarding); }
    static void EndFlying() { EndAndNotify(State::Flying); }
    static void EndJoining() { EndAndNotify(State::Joining); }
    static void EndReversing() { EndAndNotify(State::Reversing); }
    // Ends the backward drive without telling anyone: the chain resumes by itself.
    static void EndBackwarding() { RemoveFirst(State::Backwarding); }

    static bool IsNormal() { return states.size() == 1 && states[0] == State::Normal; }
    static bool IsFlying() { return Contains(State::Flying); }
    static bool IsJoining() { return Contains(State::Joining); }
    static bool IsReversing() { return Contains(State::Reversing); }
    static bool IsBackwarding() { return Contains(State::Backwarding); }
    static State GetLastState() { return states.empty() ? State::Normal : states.back(); }

private:
    static bool Contains(State s);
    static void RemoveFirst(State s);
    static void EndAndNotify(State s);
};
