#pragma once
// Base of the play scenes' controllers (the map's, the gameplay scene's): it
// makes the shared long-lived object once per run, counts the entries into its
// scene, flushes the preferences and starts the scene's music. Subclasses that
// override Awake or Start call the base ones first.
#include <string>

#include "core/Music.h"
#include "engine/Behaviour.h"
#include "engine/Templates.h"

class BaseController : public engine::Behaviour {
public:
    static constexpr const char* ENTER_SCENE_KEY_PREFIX = "numof_enter_scene_";

    // The shared long-lived object, made when none exists yet.
    engine::Prefab donotDestroyOnLoad;
    // The name under which entries into this scene are counted.
    std::string sceneName;
    Music::Type music = Music::Type::None;
    float musicVolume = 1.0f;
    // Entries into this scene, this one included.
    int numofEnterScene = 0;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
};
