#pragma once
// The remote-tuning steps against the authored default documents: a helper wired
// to the authored receivers and the documents as texts to change (TestWorld puts
// every static receiver back after the test).
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/RemoteConfigDefaultValuesHelper.h"
#include "tests/support/TestWorld.h"

class PowerUpData;

// The item asset of that name: a power-up ("Bomb") or a pre-play booster ("Spinner").
PowerUpData* ItemAsset(const std::string& name);

class RemoteTuningFixture : public TestWorld {
protected:
    void SetUp() override;

    // Registers the documents and int values as the active configuration.
    void Register();
    // Register, then run the steps; the number of steps completed.
    int Apply();
    // Changes a document through its parsed form (member order kept).
    void Edit(const std::string& key, const std::function<void(nlohmann::ordered_json&)>& change);
    // Every receiver back at its editor value, in the same world (quicker than a new test).
    void ResetReceivers();
    // Every value of every receiver, as text, for comparing before and after.
    std::string Fingerprint() const;

    RemoteConfigDefaultValuesHelper* helper = nullptr;
    std::map<std::string, std::string> texts;  // key -> text value (documents included)
    std::map<std::string, int> ints;
};
