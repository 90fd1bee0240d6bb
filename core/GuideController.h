#pragma once
// The in-level guides (the switch-balls hint and the tips): whether one shows,
// and marking one done, which hides it and remembers it for good.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

struct Guide {
    enum class Type { SwitchBalls = 0, TipSkipBall, TipSwitchBalls };
    Type type = Type::SwitchBalls;
    engine::Ref<engine::GameObject> content;
    float autoHideAfterTime = 0;
};

class GuideController : public engine::Behaviour {
public:
    static inline engine::Ref<GuideController> instance;
    std::vector<Guide> guides;

    // The content of the first guide of that type is showing; false when there is none.
    bool IsShowing(Guide::Type type) const;
    // Every guide of that type hides, and the type is stored as done.
    void Done(Guide::Type type);
    // The encrypting-store key: "is_guide_" + the type's name + "_done".
    static std::string DoneKey(Guide::Type type);
    static bool IsDone(Guide::Type type);

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.get() == this) instance.reset();
    }
};
