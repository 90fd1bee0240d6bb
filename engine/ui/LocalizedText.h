#pragma once
// The localisation package's text binding: shows the translation of `key` on the
// Text beside it, and again whenever the selected locale changes.
#include <string>

#include "engine/Behaviour.h"

namespace engine {

class LocalizedText : public Behaviour {
public:
    void SetKey(std::string key);
    const std::string& key() const { return key_; }
    // Writes the current translation into the text.
    void Refresh();

    void Awake() override;
    void OnEnable() override { Refresh(); }

private:
    std::string key_;
};

}  // namespace engine
