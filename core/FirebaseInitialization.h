#pragma once
// Starts the cloud services when the start-up scene is created: checks the SDK's
// dependencies and announces success once.
#include "engine/Behaviour.h"
#include "engine/Event.h"

class FirebaseInitialization : public engine::Behaviour {
public:
    static inline bool FirebaseInitialized = false;
    // Raised once, when the check reports every dependency available.
    static inline engine::Event<> OnFirebaseInitialized;

    void Awake() override;
};
