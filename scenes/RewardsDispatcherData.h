#pragma once
// A play scene's reward dispatcher as authored: the named flights with their
// template, origin and destination (object paths) and landing handlers (by
// name), the card template, and the centre and control points.
#include <string>
#include <vector>

#include "engine/DataAsset.h"

namespace engine {
class DataAssetReader;
}

class RewardsDispatcherData : public engine::DataAsset {
public:
    struct Point {
        std::string name;
        std::vector<float> position;  // x, y in the rewards canvas' pixels from its centre
        void Read(engine::DataAssetReader& reader);
    };
    struct Entry {
        std::string rewardName;
        std::string templatePath;
        std::string origin;       // object path, "Root/Child/..."
        std::string destination;  // object path
        std::vector<std::string> onCompleted;  // landing handler names, in order
        std::string onCompletedTarget;         // object path given to the handlers that take one
        void Read(engine::DataAssetReader& reader);
    };

    int canvasSortingOrder = 40;
    std::vector<float> centre;
    std::vector<float> control;
    // Marks the dispatcher places under its "Points" child, for origins and
    // destinations that no other object stands for.
    std::vector<Point> points;
    std::string flightsParent;  // object path; the rewards canvas when empty
    std::string card;
    std::vector<Entry> gain;
    std::vector<Entry> spend;

    void Read(engine::DataAssetReader& reader) override;
};
