#include "scenes/Scenes.h"

#include "scenes/LoadingScreen.h"
#include "scenes/MainScene.h"
#include "scenes/MapScene.h"
#include "scenes/RewardTemplates.h"
#include "scenes/SharedObjects.h"
#include "scenes/StartScene.h"

namespace scenes {

void RegisterAll() {
    RegisterSharedTemplates();
    RegisterRewardTemplates();
    RegisterStartScene();
    RegisterMapScene();
    RegisterMainScene();
    RegisterLoadingScene();
}

}  // namespace scenes
