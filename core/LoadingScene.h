#pragma once
// The intermediate scene "LoadingScene": it loads the scene controller's target
// in the background and fills its bar with the load's progress.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

class LoadingScene : public engine::Behaviour {
public:
    bool useLoadingBar = true;
    engine::Ref<engine::Image> loadingBar;

    void Start() override;
    void Update() override;
};
