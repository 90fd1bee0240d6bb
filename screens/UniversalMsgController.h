#pragma once
// A short floating message: it arrives, stays a moment and leaves, all in the
// animator state "ArrivalAndDeparting".
#include <string>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RichText.h"

class UniversalMsgController : public engine::Behaviour {
public:
    static constexpr const char* ARRIVAL_AND_DEPARTING = "ArrivalAndDeparting";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::RichText> text;

    void SetPosition(engine::Vector3 position);
    void ShowMessageAndSetPosition(const std::string& message, engine::Vector3 position);
    // The position is not used.
    void ShowMessage(const std::string& message, engine::Vector3 position);
};
