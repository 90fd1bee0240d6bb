#pragma once
// The game's grab-bag of small utilities: the aiming scheme and rated flag, the
// Android API level, loading by build index, random picks, the local time.
#include <ranges>
#include <span>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"

class CUtils {
public:
    static constexpr const char* CONTROLS_TYPE_KEY = "controls_type";
    static constexpr const char* IS_GAME_RATED_KEY = "is_game_rated";

    // The aiming scheme chosen in the settings: 1 (the default) or 0.
    static int ControlsType();
    static void SetControlsType(int value);
    // True once the player has rated the game or declined for good.
    static bool IsGameRated();
    static void SetIsGameRated(bool value);

    static int GetSDKLevel();
    // ASCII letters lowered, whatever the locale (names compared as keys).
    static std::string ToLowerInvariant(std::string text);
    // Loads the scene with that build index: behind the screen fader when asked (and
    // one exists), else at the end of the frame.
    static void LoadScene(int sceneIndex, bool useScreenFader);
    // Opens this app's page in the store and remembers that the game is rated.
    static void RateGame();
    // Seconds from 1970-01-01 00:00:00 to now, both read on the local clock.
    static double GetCurrentTime();

    // A random index, each drawn in proportion to its weight; the last index when
    // the draw runs past them all (all weights 0), -1 for no weights.
    static int ChooseRandomWithProbs(std::span<const float> probs);
    // True when the pointer is over at least one interface element; false while
    // there is no current event system (its object disabled to block input).
    static bool IsPointerOverUIObject();
    // The control point of a curved flight from begin to end: `delta` units off the
    // midpoint, to the left of the direction of travel when positive.
    static engine::Vector3 GetMiddlePoint(engine::Vector3 begin, engine::Vector3 end, float delta);

    // One element drawn uniformly; an empty array is logged and gives a default value.
    template <std::ranges::random_access_range R>
    static std::ranges::range_value_t<R> GetRandom(const R& arr) {
        auto size = static_cast<int>(std::ranges::size(arr));
        if (size == 0) {
            engine::Log::Error("GetRandom: the array is empty");
            return {};
        }
        return std::ranges::begin(arr)[engine::Random::Range(0, size)];
    }

    template <class T>
    static void Swap(T& a, T& b) {
        std::swap(a, b);
    }
};
