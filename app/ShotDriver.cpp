/*
 * Turns a text list of world points into mouse presses and prints what becomes of each shot. Parse
 * reads the list, and the constructor subscribes to the game's events. Each Frame call first
 * reports what the handlers recorded since the last one, then does at most one pointer step: the
 * release of an earlier press, or a move and press at the next point. A full shot therefore takes
 * two calls of Frame, with the world stepped in between.
 */
#include "app/ShotDriver.h"

#include <fmt/format.h>
#include <cstdio>
#include <cstdlib>

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "level/BallShooter.h"
#include "level/InputControlsHandler.h"
#include "level/MainController.h"

namespace app {
namespace {

// Gives -1 for a sphere that has no controller, so reports can be printed for balls outside a
// chain.
int PathOf(const Sphere& s) {
    const SphereController* c = s.controller.get();
    return c ? c->index : -1;
}

}  // namespace

std::optional<std::vector<engine::Vector3>> ShotDriver::Parse(const std::string& text, std::string& error) {
    std::vector<engine::Vector3> points;
    size_t at = 0;
    while (at < text.size()) {
        // The last piece has no ';' after it, so the end is clamped to the text's size; `at` then
        // passes the size and the loop ends.
        const size_t end = std::min(text.find(';', at), text.size());
        const std::string piece = text.substr(at, end - at);
        at = end + 1;
        // Doubled or trailing separators are harmless: "1,2;;3,4;" gives two points.
        if (piece.empty()) continue;
        const size_t comma = piece.find(',');
        char* stop = nullptr;
        const std::string xs = piece.substr(0, comma);
        const float x = std::strtof(xs.c_str(), &stop);
        // An empty number also leaves `stop` at a '\0', hence the separate empty check. In "1,2,3"
        // the second part is "2,3", which stops at its comma and is refused.
        bool ok = comma != std::string::npos && !xs.empty() && *stop == '\0';
        float y = 0;
        if (ok) {
            const std::string ys = piece.substr(comma + 1);
            y = std::strtof(ys.c_str(), &stop);
            ok = !ys.empty() && *stop == '\0';
        }
        // strtof accepts "inf" and "nan" and turns an overflow into infinity, so finiteness is
        // tested apart from the syntax.
        if (!ok || !std::isfinite(x) || !std::isfinite(y)) {
            error = fmt::format("the shot '{}' is not a point 'x,y'", piece);
            return std::nullopt;
        }
        points.push_back({x, y, 0});
    }
    if (points.empty()) error = "no shots given";
    if (points.empty()) return std::nullopt;
    return points;
}

ShotDriver::ShotDriver(std::vector<engine::Vector3> points, float interval)
    : points_(std::move(points)), interval_(interval) {
    // The handlers capture `this`, so the driver must stay at one address while connected. A new
    // shot replaces the one being followed; its status is stored here so that Report prints only
    // later changes.
    shotConnection_ = BallShooter::OnCannonShoot.Connect([this](Sphere* s) {
        shot_ = s;
        inFlight_ = true;
        lastStatus_ = static_cast<int>(s->status);
        ++fired_;
        std::printf("[%6.2f s] shot %d: colour %d toward (%.2f, %.2f)\n", engine::Time::time(), fired_,
                    static_cast<int>(s->type) + 1, s->flyingDirection.x, s->flyingDirection.y);
    });
    removedConnection_ = Sphere::OnSphereDestroyedEvent.Connect([this](Sphere* s) {
        // Colour and path are turned into text at once, so Report need not touch the destroyed
        // ball. Type 2 on path 0 becomes "3@0".
        removed_.push_back(fmt::format("{}@{}", static_cast<int>(s->type) + 1, PathOf(*s)));
    });
    joinedConnection_ = Sphere::OnSpheresJoinedEvent.Connect([this] { ++joins_; });
}

bool ShotDriver::CannonReady() const {
    BallShooter* cannon = BallShooter::instance.get();
    return cannon && InputControlsHandler::allowInteraction && cannon->IsCharacterShown() &&
           cannon->slots[0].sphere && !cannon->IsReplacing() && !cannon->IsExchanging() &&
           GameState::IsNormal();
}

void ShotDriver::Frame() {
    Report();
    engine::Camera* camera = engine::Camera::main();
    if (pressed_) {
        // Released the frame after the press: scheme 1 shoots on the release.
        const engine::Vector3 p =
            camera ? camera->WorldToScreenPoint(points_[next_ - 1]) : points_[next_ - 1];
        engine::Input::ReleaseMouse({p.x, p.y});
        pressed_ = false;
        return;
    }
    // A cannon that is not ready only delays the shot; the point stays next in line and is tried
    // again on the following frame.
    if (next_ >= points_.size() || engine::Time::time() < dueAt_ || !CannonReady()) return;
    const engine::Vector3 p = camera ? camera->WorldToScreenPoint(points_[next_]) : points_[next_];
    engine::Input::MoveMouse({p.x, p.y});
    engine::Input::PressMouse({p.x, p.y});
    pressed_ = true;
    ++next_;
    // The interval runs from the press itself: with 0.5, a press at 2.0 s allows the next from 2.5
    // s on, and late shots do not bunch up.
    dueAt_ = engine::Time::time() + interval_;
}

void ShotDriver::Report() {
    const float now = engine::Time::time();
    const int flying = static_cast<int>(Sphere::Status::Flying);
    Sphere* s = shot_.get();
    // A reference that has gone null reads as Destroyed, so the branches below that dereference
    // `s` are reached only with a live ball.
    const int status = s ? static_cast<int>(s->status) : static_cast<int>(Sphere::Status::Destroyed);
    if (inFlight_ && status != lastStatus_) {
        // `inFlight_` stays set here, because the ball still has to settle; Done keeps waiting
        // until a later status clears it.
        if (status == static_cast<int>(Sphere::Status::Joining)) {
            std::printf("[%6.2f s] shot %d hit path %d: inserted at %d\n", now, fired_, PathOf(*s),
                        s->ListIndex());
        } else if (status == static_cast<int>(Sphere::Status::Moving)) {
            std::printf("[%6.2f s] shot %d in place at %d on path %d\n", now, fired_, s->ListIndex(),
                        PathOf(*s));
            inFlight_ = false;
        } else if (lastStatus_ == flying) {
            std::printf("[%6.2f s] shot %d left the board\n", now, fired_);
            inFlight_ = false;
        } else {
            inFlight_ = false;  // removed while joining: its removal is reported below
        }
        lastStatus_ = status;
    }
    if (!removed_.empty()) {
        std::string line;
        for (const std::string& r : removed_)
            line += " " + r;
        std::printf("[%6.2f s] removed %zu (colour@path):%s\n", now, removed_.size(), line.c_str());
        removed_.clear();
    }
    if (joins_ > 0) {
        std::printf("[%6.2f s] gap closed: %d join%s\n", now, joins_, joins_ > 1 ? "s" : "");
        joins_ = 0;
    }
}

}  // namespace app
