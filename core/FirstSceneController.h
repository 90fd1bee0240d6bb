#pragma once
// The start-up scene's controller, as far as the cloud services read it.
class FirstSceneController {
public:
    // The development mode: fetches skip the remote configuration's cache.
    static inline bool debugModeEnabled = false;
};
