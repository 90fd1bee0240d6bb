#pragma once
// The header with coins and stars: every change of either goes through it. The
// coin total can be saved ahead of its reward animation; the save guard of
// PlayerPrefsVariableManager then keeps the smaller value in the variable from
// overwriting it until the animation has added the coins.
#include "engine/Behaviour.h"
#include "engine/Object.h"

class IntVariable;

class HeaderController : public engine::Behaviour {
public:
    static constexpr const char* TOTAL_COINS_KEY = "TotalCoins";

    IntVariable* coinsSO = nullptr;
    IntVariable* starsSO = nullptr;

    // The header of the current scene, or null where there is none.
    static HeaderController* Instance() { return instance.get(); }
    int CurrentCoins() const;

    // Writes the coin total plus `amountToAdd` into the store at once and holds
    // the variable savers off until the coins are added through the header.
    void SaveCoinsInAdvance(int amountToAdd);
    void AddCoins(int amount);
    void RemoveCoins(int amount);
    void SetCoins(int value);
    void AddStars(int amount);
    void AddStar() { AddStars(1); }
    // Lowers the stars and saves them at once.
    void RemoveStars(int amount);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<HeaderController> instance;
    static void ClearSaveGuard();
    static void Add(IntVariable* variable, int delta);
};
