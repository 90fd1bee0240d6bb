#pragma once
// What the automatic player's tests share: a world with every scene registered and
// the log quiet, the program run with its output taken, and whether this build is
// the sanitizer's (several times slower, so fewer seeds there).
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "scenes/Scenes.h"
#include "tests/support/TestWorld.h"

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool SANITIZED = true;
#else
inline constexpr bool SANITIZED = false;
#endif
#else
inline constexpr bool SANITIZED = false;
#endif

class AutoPlayWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Log::SetEnabled(false);
        scenes::RegisterAll();
    }
    void TearDown() override {
        engine::Log::SetEnabled(true);
        TestWorld::TearDown();
    }
};

// The program's standard output for these arguments.
inline std::string RunProgram(const std::string& args) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((std::string(ORBCHAIN_BINARY) + " " + args).c_str(), "r"),
                                               pclose);
    if (!pipe) return out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe.get()))
        out.append(buf, n);
    return out;
}
