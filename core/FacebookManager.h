#pragma once
// Starts the social network's SDK once per run and reports the app's activation
// at every start and every resume.
#include "engine/Behaviour.h"
#include "engine/Object.h"

class FacebookManager : public engine::Behaviour {
public:
    static inline engine::Ref<FacebookManager> instance;
    static inline bool applicationIsQuitting = false;

    // None while the app quits; else the registered one, else the first live one,
    // else a new object "FacebookManager".
    static FacebookManager* Instance();

    void Awake() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void InitThenActivate();
};
