#pragma once
// The start-up scene's cloud-service objects: the dependency check, remote
// configuration with its applier, analytics, the social SDK and the ad manager.
// All persist across scene changes.
namespace scenes {

void AddCloudServices();

}  // namespace scenes
