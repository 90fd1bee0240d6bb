#pragma once
// A pre-play booster: chosen before a level, consumed at its start. Its owned
// count is a plain preference; its timed unlimited mode lets it be used without
// spending one.
#include <string>

#include "engine/DataAsset.h"

class BoosterDataSO : public engine::DataAsset {
public:
    std::string name;  // "Precise Shot", "Protector", "Spinner"
    int ID = 0;
    // Chosen for the next level; read and cleared at level start.
    bool selected = false;
    // Items the booster puts into the level (spinners placed).
    int amountToSpawn = 0;
    bool UnlimitedBoosterActive = false;
    // The count a player owns before the key was ever written.
    int initialAmount = 0;

    static std::string AmountKey(int id) { return "PrePlayBoosterAmount_" + std::to_string(id); }
    int GetPrePlayBoosterAmount() const;
    // Adds `delta` to the owned count; no bound, no flush.
    void ChangePrePlayBoosterAmount(int delta);

    void Read(engine::DataAssetReader& reader) override;
};
