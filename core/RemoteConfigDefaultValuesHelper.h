#pragma once
// The receivers of the remote tuning that level play reads. Only the remote
// level rows stand here so far; the fetch and the appliers fill them.
#include <memory>

#include "level/RemoteLevelsClass.h"

class RemoteConfigDefaultValuesHelper {
public:
    // The remote level rows; none before a successful fetch.
    static inline std::shared_ptr<RemoteLevelsClass> remoteLevelsData;
};
