/*
 * Calls every registration the game needs in one place, first the templates and then the scenes,
 * so that a scene's templates are known before it loads.
 */
#include "scenes/Scenes.h"

#include "scenes/LoadingScreen.h"
#include "scenes/MainScene.h"
#include "scenes/MapScene.h"
#include "scenes/RewardTemplates.h"
#include "scenes/SharedObjects.h"
#include "scenes/StartScene.h"
#include "scenes/WinStreakTemplates.h"

namespace scenes {

void RegisterAll() {
    RegisterSharedTemplates();
    RegisterRewardTemplates();
    RegisterWinStreakTemplates();
    RegisterStartScene();
    RegisterMapScene();
    RegisterMainScene();
    RegisterLoadingScene();
}

}  // namespace scenes
