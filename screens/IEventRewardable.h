#pragma once
// One step of the map-entry chain: the chain hands it the continuation, starts
// it, and the step ends by calling the continuation with whether it was skipped.
#include <functional>

class IEventRewardable {
public:
    using Continuation = std::function<void(bool skipped)>;
    virtual ~IEventRewardable() = default;
    virtual void AssignActionOnFinishedRewarding(Continuation action) = 0;
    virtual void CheckRewarding(bool previousRewardableWasSkipped) = 0;
    virtual void OnEventFinishedRewarding(bool skipped) = 0;
};
