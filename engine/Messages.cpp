/*
 * Dispatch by name: a component lists named callbacks, and SendMessage offers a name to the
 * receivers on one object.
 */
#include "engine/Messages.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void MessageReceiver::AddMessage(std::string method, std::function<void()> fn) {
    methods_.emplace_back(std::move(method), std::move(fn));
}

bool MessageReceiver::ReceiveMessage(std::string_view method) {
    for (auto& [name, fn] : methods_) {
        // The first entry with the name wins; a later duplicate in the same receiver is not
        // reached.
        if (name != method) continue;
        fn();
        return true;
    }
    return false;
}

bool SendMessage(GameObject* go, std::string_view method) {
    if (!go) return false;
    // A receiver may add or remove components: collect them first.
    std::vector<MessageReceiver*> receivers;
    for (auto& c : go->components())
        if (auto* r = dynamic_cast<MessageReceiver*>(c.get()); r && !c->IsDestroyPending()) receivers.push_back(r);
    bool handled = false;
    // The call stands before the || so that later receivers still get the message after one has
    // handled it.
    for (MessageReceiver* r : receivers)
        handled = r->ReceiveMessage(method) || handled;
    if (!handled) Log::Warning(fmt::format("'{}' has no receiver for the message '{}'", go->name(), method));
    return handled;
}

}  // namespace engine
