#pragma once
// The tutorial's one-shot analytics events: the names listed in the text resource
// "JSON/TutorialEvents" (one a line, the id being the line number from 1), and
// which of them this installation has sent, saved as "#"-joined ids under
// "TutEventsTriggered". Also the player's action counters that phase events fire
// on, reset whenever a scene's tutorial builds its list.
#include <optional>
#include <string>
#include <vector>

class TutorialEvents {
public:
    static constexpr const char* PREFS_NAME = "TutEventsTriggered";
    static constexpr const char* RESOURCE_PATH = "JSON/TutorialEvents";

    struct SingleTutEvent {
        int id = 0;
        std::string name;
    };

    static inline int switchedBallsCounter = 0;
    static inline int bombUsedCounter = 0;
    static inline int freezeUsedCounter = 0;

    std::vector<SingleTutEvent> eventsList;
    std::vector<bool> isTriggeredList;

    // Reads the list and the sent ids (a stored part that is not a number is
    // logged and ignored).
    static TutorialEvents Load();
    // Builds the list as a scene's tutorial does, which also resets the counters.
    static TutorialEvents Build();
    static void ResetCounters();

    // Whether the name is in the list at all.
    bool Contains(const std::string& name) const;
    bool CheckIfEventTriggered(const std::string& name) const;
    // Marks the event sent and appends its id to "TutEventsTriggered"; flushes.
    void SaveEvent(const std::string& name);

private:
    std::optional<size_t> IndexOf(const std::string& name) const;
};
