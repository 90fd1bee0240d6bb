#pragma once
// A scene's tutorial steps as authored data (assets/Tutorial/Steps_<scene>.json):
// each step's settings, its links by step name and its four events, each a list
// of operations called by name with at most one argument:
//
//   {"steps": [{"name": "Level1_Welcome", "phase": "Tutorial/Phases/Tut_Level1",
//               "forceInitializeOnStart": true, "savePhaseOnExit": true,
//               "OnEnterPhaseAfterDelay": [{"call": "EnableClickAfterDelay", "arg": 0.5}],
//               "nextStep": "", ...}]}
//
// Operations are bound by name in one registry; a scene or a later subsystem
// adds its own with Register. A file with an unknown operation, a wrong
// argument, a link to no step or a malformed member is refused whole, each fault
// logged naming the file: the scene then plays without those steps.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TutorialController;

namespace engine {
class GameObject;
}

class TutorialStepTree {
public:
    enum class Arg { None, Bool, Float, Int, Text };
    struct Value {
        bool b = false;
        float f = 0;
        int i = 0;
        std::string text;
    };
    using Operation = std::function<void(TutorialController& controller, const Value& arg)>;

    static void Register(const std::string& name, Arg arg, Operation op);
    static bool IsRegistered(const std::string& name);

    // Builds the file's steps as children of the controller's object, in file
    // order. Returns the faults found (empty on success); on a fault nothing is built.
    static std::vector<std::string> Build(const std::string& resourcePath, TutorialController& controller);
    // The same from the file's text; `file` names it in the faults.
    static std::vector<std::string> BuildFromText(const std::optional<std::string>& text, const std::string& file,
                                                  TutorialController& controller);
};
