/*
 * Tells whether a guide is up and records in EncryptedPrefs, per type, that it is finished.
 */
#include "core/GuideController.h"

#include "engine/EncryptedPrefs.h"

namespace {
// Indexed by Guide::Type, so the order must follow the enum. The names are part of the stored
// keys; a rename would lose earlier flags.
constexpr const char* TYPE_NAMES[] = {"SwitchBalls", "TipSkipBall", "TipSwitchBalls"};
}

std::string GuideController::DoneKey(Guide::Type type) {
    return std::string("is_guide_") + TYPE_NAMES[static_cast<int>(type)] + "_done";
}

bool GuideController::IsDone(Guide::Type type) {
    return engine::EncryptedPrefs::GetBool(DoneKey(type), false);
}

bool GuideController::IsShowing(Guide::Type type) const {
    for (const Guide& g : guides)
        if (g.type == type) return g.content && g.content->activeSelf();
    return false;
}

void GuideController::Done(Guide::Type type) {
    for (const Guide& g : guides) {
        if (g.type != type) continue;
        if (g.content) g.content->SetActive(false);
        // Inside the loop, so a type without an entry in `guides` stores nothing.
        engine::EncryptedPrefs::SetBool(DoneKey(type), true);
    }
}
