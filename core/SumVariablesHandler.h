#pragma once
// A label showing the sum of some variables; the sums are called by the bound
// responses of listeners. An empty array writes nothing.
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
    std::vector<FloatVariable*> floatArray;
    std::vector<IntVariable*> intArray;
    // The rich and the plain label are one kind of text here; kept for the builders.
    bool usingTextmeshPro = true;

    void Awake() override;
    void SumFloatArray();
    void SumIntArray();

private:
    engine::Ref<engine::Text> label_;
};
