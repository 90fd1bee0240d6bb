#pragma once
// A fresh headless engine per test: fixed frame time, seeded random generator,
// a temporary save folder and a settable wall clock.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"

class TestWorld : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    engine::World& world() { return engine::World::Get(); }
    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(double seconds);
    const std::filesystem::path& saveDir() const { return saveDir_; }
    // Log lines captured during the test.
    const std::vector<engine::LogRecord>& logs() const { return logs_; }
    bool Logged(const std::string& fragment) const;

    engine::ManualClock clock{std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 56)};

private:
    std::filesystem::path saveDir_;
    std::vector<engine::LogRecord> logs_;
};
