#pragma once
// The headless level run's scripted shots: world points fired at one after
// another through the real pointer (a press and a release at the point's screen
// position), and a line for each insertion, removal and gap closing.
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Sphere;

namespace app {

class ShotDriver {
public:
    // "x,y;x,y;..." in world units; nothing (with the reason in `error`) when it does not read.
    static std::optional<std::vector<engine::Vector3>> Parse(const std::string& text, std::string& error);

    // The driver of a run's `--shots` option, one shot every half second: none when the
    // option is empty; false, with the reason printed, when it does not read.
    static bool FromOption(const std::string& shots, std::optional<ShotDriver>& driver);

    ShotDriver(std::vector<engine::Vector3> points, float interval);
    // Once per frame, after the world stepped.
    void Frame();
    bool Done() const { return next_ >= points_.size() && !pressed_ && !inFlight_; }
    int fired() const { return fired_; }

private:
    bool CannonReady() const;
    void Report();

    std::vector<engine::Vector3> points_;
    float interval_;
    size_t next_ = 0;
    float dueAt_ = 0;
    bool pressed_ = false;
    bool inFlight_ = false;
    int fired_ = 0;
    engine::Ref<Sphere> shot_;
    int lastStatus_ = -1;
    std::vector<std::string> removed_;
    int joins_ = 0;
    engine::ScopedConnection shotConnection_, removedConnection_, joinedConnection_;
};

}  // namespace app
