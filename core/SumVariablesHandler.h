#pragma once
// A label showing the sum of some variables; the sums are called by the bound
// responses of listeners. An array that is not set writes nothing; a set but empty
// one writes its sum, "0".
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class Text;
}
class FloatVariable;
class IntVariable;

class SumVariablesHandler : public engine::Behaviour {
public:
    std::optional<std::vector<FloatVariable*>> floatArray;
    std::optional<std::vector<IntVariable*>> intArray;
    // The rich and the plain label are one kind of text here; kept for the builders.
    bool usingTextmeshPro = true;

    void Awake() override;
    void SumFloatArray();
    void SumIntArray();

private:
    engine::Ref<engine::Text> label_;
};
