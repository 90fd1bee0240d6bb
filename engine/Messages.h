#pragma once
// Methods called by name: animation events and the end-of-move message of the
// path mover name a method that a component on the object answers. A component
// that takes such calls derives from MessageReceiver and lists its methods.
//
//   class DoorEvents : public engine::Behaviour, public engine::MessageReceiver {
//   public:
//       DoorEvents() { AddMessage("Open", [this] { Open(); }); }
//   };
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // Calls the method listed under that name; false when there is none.
    bool ReceiveMessage(std::string_view method);

protected:
    void AddMessage(std::string method, std::function<void()> fn);

private:
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
};

// Calls `method` on every component of the object that lists it, in component
// order; false, with a log line, when none does.
bool SendMessage(GameObject* go, std::string_view method);

}  // namespace engine
