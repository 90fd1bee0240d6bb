/*
 * Counts holds on the scene's event system object, which Acquire switches off and the last Release
 * may switch back on. The state is static, so all callers share it; pair each Acquire with one
 * Release.
 */
#include "screens/InputHold.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace {
// Found switched off too: another holder may have switched it off already.
engine::GameObject* FindEventSystem() {
    for (engine::GameObject* go : engine::World::Get().objects())
        if (go->name() == "EventSystem" && !go->IsDestroyPending()) return go;
    return nullptr;
}
}  // namespace

bool InputHold::SameScene() {
    if (count_ > 0 && eventSystem_) return true;
    count_ = 0;
    eventSystem_ = FindEventSystem();
    return false;
}

void InputHold::Acquire() {
    if (!SameScene()) {
        if (!eventSystem_) {
            engine::Log::Warning("[input] no \"EventSystem\" to hold off");
            return;
        }
        // Read for the first hold alone: from the second on the object is already off, and reading
        // it then would leave input off after the last Release.
        wasActive_ = eventSystem_->activeSelf();
    }
    ++count_;
    eventSystem_->SetActive(false);
}

void InputHold::Release() {
    if (count_ == 0 || !eventSystem_) {
        count_ = 0;
        return;
    }
    if (--count_ == 0 && wasActive_) eventSystem_->SetActive(true);
}

int InputHold::Count() { return eventSystem_ ? count_ : 0; }
