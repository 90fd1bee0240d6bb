#pragma once
// Messages the host platform sends to a scene object by the object's name, with
// one text argument (the phone's "send a message to a game object"). Components
// listen per method name; a desktop run delivers messages given by a setting or
// on the command line. Messages arrive on the main thread at the start of a frame.
#include <functional>
#include <string>

namespace engine {

class Behaviour;

class PlatformMessages {
public:
    // "Object:Method:text"; several are separated by new lines.
    static constexpr const char* MESSAGES_SETTING = "ORBCHAIN_PLATFORM_MESSAGES";

    using Handler = std::function<void(const std::string& message)>;
    // While `receiver` lives, `method` sent to its object's name reaches `handler`.
    static void Listen(Behaviour* receiver, std::string method, Handler handler);
    // Thread-safe. Delivered to the listeners on the first active object of that
    // name; a message nobody listens to is logged and dropped.
    static void Send(std::string objectName, std::string method, std::string message);
    // Sends one "Object:Method:text" message (the text may hold further colons);
    // false, with a log line, when it lacks an object or a method.
    static bool SendEncoded(const std::string& encoded);
    // Sends the messages of MESSAGES_SETTING; the count sent.
    static int SendFromSettings();
};

}  // namespace engine
