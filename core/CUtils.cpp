/*
 * Holds stateless helpers shared by the game's screens. The settings helpers go straight to the
 * preferences on each call and keep no copy, so callers see the latest stored value. The rest wrap
 * scene loading, the store page, the clock, random picks and small geometry.
 */
#include "core/CUtils.h"

#include "core/ScreenFader.h"
#include "engine/Application.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "sdk/AndroidBridge.h"
#include "sdk/Platform.h"

using engine::PlayerPrefs;
using engine::Vector3;

int CUtils::ControlsType() {
    return PlayerPrefs::GetInt(CONTROLS_TYPE_KEY, 1);
}
void CUtils::SetControlsType(int value) {
    PlayerPrefs::SetInt(CONTROLS_TYPE_KEY, value);
}

bool CUtils::IsGameRated() {
    return PlayerPrefs::GetInt(IS_GAME_RATED_KEY, 0) == 1;
}
void CUtils::SetIsGameRated(bool value) {
    PlayerPrefs::SetInt(IS_GAME_RATED_KEY, value ? 1 : 0);
}

int CUtils::GetSDKLevel() {
    return sdk::AndroidBridge::GetStaticInt(sdk::AndroidBridge::BUILD_VERSION_CLASS,
                                            sdk::AndroidBridge::SDK_INT_FIELD);
}

void CUtils::LoadScene(int sceneIndex, bool useScreenFader) {
    if (useScreenFader && ScreenFader::instance) {
        ScreenFader::instance->GotoScene(sceneIndex);
        return;
    }
    if (useScreenFader) engine::Log::Warning("[scene] no screen fader; loading without a fade");
    engine::World::Get().LoadScene(sceneIndex);
}

void CUtils::RateGame() {
    sdk::Platform::OpenURL(sdk::Platform::StoreDetailsAddress() + engine::Application::identifier());
    // The flag is set as soon as the page is requested; nothing here learns whether a rating was
    // given.
    SetIsGameRated(true);
}

double CUtils::GetCurrentTime() {
    return engine::WallClock::LocalSecondsSinceEpoch(engine::WallClock::Now());
}

int CUtils::ChooseRandomWithProbs(std::span<const float> probs) {
    if (probs.empty()) {
        engine::Log::Warning("ChooseRandomWithProbs: no weights to choose from");
        return -1;
    }
    float total = 0;
    for (float p : probs)
        total += p;
    // Walks the weights, taking each off r until r falls inside one. Weights 1, 3, 4 and a random
    // value of 0.5 give r = 4, then 3, then 0, which is below 4, so index 2.
    float r = engine::Random::value() * total;
    for (size_t i = 0; i < probs.size(); ++i) {
        if (r < probs[i]) return static_cast<int>(i);
        r -= probs[i];
    }
    // Reached when rounding or all-zero weights leave r below no weight.
    return static_cast<int>(probs.size()) - 1;
}

bool CUtils::IsPointerOverUIObject() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    Vector3 pointer = engine::Input::mousePosition();
    return !events->RaycastAll(engine::Vector2(pointer)).empty();
}

Vector3 CUtils::GetMiddlePoint(Vector3 begin, Vector3 end, float delta) {
    Vector3 middle = (begin + end) * 0.5f;
    // The direction turned a quarter to the left in the XY plane. From (0,0) to (4,0) with delta 1
    // it is (0,1), so the result is (2,1).
    Vector3 left = Vector3(-(end.y - begin.y), end.x - begin.x, 0).Normalized();
    return middle + left * delta;
}

std::string CUtils::ToLowerInvariant(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}
