/*
 * Routes text messages, addressed by object name and method, to handlers that components have
 * registered. Listen adds to one shared list; Send posts a closure holding its own strings, and
 * Deliver later runs on the main thread against that list. SendEncoded and SendFromSettings parse
 * text into Send calls.
 */
#include "engine/PlatformMessages.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Object.h"
#include "engine/Settings.h"

namespace engine {
namespace {
struct Listener {
    Ref<Behaviour> receiver;
    std::string method;
    PlatformMessages::Handler handler;
};

std::vector<Listener>& Listeners() {
    static std::vector<Listener> listeners;
    return listeners;
}

void Deliver(const std::string& objectName, const std::string& method, const std::string& message) {
    auto& listeners = Listeners();
    // Dead receivers go first, because the loop below dereferences every receiver that is left.
    std::erase_if(listeners, [](const Listener& l) { return !l.receiver; });
    GameObject* target = GameObject::Find(objectName);
    if (!target) {
        Log::Warning(fmt::format("Platform message {} for '{}': no such object", method, objectName));
        return;
    }
    // Handlers are copied out before the first call: one of them may call Listen, and growing the
    // vector would break a loop still running over it.
    std::vector<PlatformMessages::Handler> handlers;
    for (const Listener& l : listeners)
        if (l.method == method && l.receiver->gameObject() == target) handlers.push_back(l.handler);
    if (handlers.empty()) {
        Log::Warning(fmt::format("Platform message {} for '{}': nothing there receives it", method, objectName));
        return;
    }
    for (auto& h : handlers)
        h(message);
}
}  // namespace

// No lock guards the list, so this belongs on the main thread, where Deliver reads it.
void PlatformMessages::Listen(Behaviour* receiver, std::string method, Handler handler) {
    if (!receiver) return;
    Listeners().push_back({Ref<Behaviour>(receiver), std::move(method), std::move(handler)});
}

void PlatformMessages::Send(std::string objectName, std::string method, std::string message) {
    PostToMainThread([objectName = std::move(objectName), method = std::move(method),
                      message = std::move(message)] { Deliver(objectName, method, message); });
}

bool PlatformMessages::SendEncoded(const std::string& encoded) {
    size_t first = encoded.find(':');
    size_t second = first == std::string::npos ? std::string::npos : encoded.find(':', first + 1);
    std::string object = encoded.substr(0, first);
    // For "Door:Open:a:b", first is 4 and second is 9: the method is the 4 characters from 5, the
    // text "a:b". Without a second colon the length comes out huge and substr stops at the end.
    std::string method = first == std::string::npos ? "" : encoded.substr(first + 1, second - first - 1);
    if (object.empty() || method.empty()) {
        Log::Error(fmt::format("Platform message '{}' is not Object:Method:text; not sent", encoded));
        return false;
    }
    Send(object, method, second == std::string::npos ? "" : encoded.substr(second + 1));
    return true;
}

int PlatformMessages::SendFromSettings() {
    std::istringstream lines(Settings::Get(MESSAGES_SETTING));
    // Counts messages posted, not delivered; a malformed line adds nothing.
    int sent = 0;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && SendEncoded(line)) ++sent;
    return sent;
}

}  // namespace engine
