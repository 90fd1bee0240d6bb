#pragma once
// The player's lives, counted under the plain preference "LifeAmount". Only the
// spending of a life stands here so far.
class LifeSO {
public:
    static constexpr const char* LIFE_AMOUNT = "LifeAmount";
    static constexpr int MAX_LIVES = 5;

    static int CurrentLives();
    // One life spent on a lost level; never below 0.
    static void RemoveLife();
};
