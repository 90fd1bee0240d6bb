/*
 * Places one protector on each path, near a chosen distance back from the path's last waypoint.
 * Init schedules the spawning after a delay, or turns the object off when the booster was not
 * taken.
 */
#include "level/BoosterHelper_Protector.h"

#include <cmath>

#include "chain/Paths.h"
#include "core/SoundManager.h"
#include "core/Timer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "level/ProtectorInteractionHelper.h"

using engine::Vector3;

Vector3 BoosterHelper_Protector::PlacementPoint(const std::vector<Vector3>& w, float targetDistance) {
    if (w.empty()) return {};
    const size_t n = w.size();
    Vector3 best = w[n - 1];
    Vector3 prev = w[n - 1];
    // Also a limit: a waypoint more than 10 units off the target distance is not picked.
    float bestDiff = 10;
    float walked = 0;
    int misses = 0;
    // The test runs before the decrement, so the walk starts at the second-last waypoint and ends
    // at 0 without wrapping.
    for (size_t k = n - 1; k-- > 0;) {
        walked += Vector3::Distance(prev, w[k]);
        prev = w[k];
        const float diff = std::fabs(walked - targetDistance);
        // Ties go to the waypoint further back. With waypoints 1 apart and a target of 2.5, those
        // at 2 and 3 both differ by 0.5 and 3 wins; 4 and 5 are the two misses that end the walk.
        if (diff <= bestDiff) {
            bestDiff = diff;
            best = w[k];
        } else if (++misses >= 2) {
            break;
        }
    }
    return best;
}

void BoosterHelper_Protector::Init(bool isActive) {
    if (!isActive) {
        gameObject()->SetActive(false);
        return;
    }
    Timer::Schedule(this, delayToInstantiate, [this] { InstantiateProtectors(); });
}

void BoosterHelper_Protector::InstantiateProtectors() {
    const Paths* paths = Paths::instance.get();
    if (!paths) {
        engine::Log::Warning("[protector] no paths to place protectors on");
        return;
    }
    for (int p = 0; p < paths->GetNumberOfPaths(); ++p) {
        const Vector3 at = PlacementPoint(paths->GetRawWaypoints(p), targetDistanceFromHole);
        engine::GameObject* go = engine::Instantiate(protectorPrefab, at, engine::Quaternion::identity());
        if (!go) {
            engine::Log::Error("[protector] the protector template could not be made");
            // A failed path is skipped, so positions in protectors need not match path numbers.
            continue;
        }
        go->transform()->SetLocalScale(Vector3::one());
        protectors.push_back(go->GetComponent<ProtectorInteractionHelper>());
        SoundManager::PlaySound(Sounds::PROTECTOR_SPAWN);
    }
}
