// The preference stores: a save of many changed keys (one transaction, sealed
// values encrypted one by one) and opening a large store at start-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/EncryptedPrefs.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsDatabase.h"

namespace {

// A fresh save folder for one benchmark, removed at the end.
class BenchFolder {
public:
    explicit BenchFolder(const char* name)
        : dir_(std::filesystem::temp_directory_path() /
               (std::string("orbchain-bench-") + name + "-" + std::to_string(getpid()))) {
        engine::Log::SetEnabled(false);
        std::filesystem::remove_all(dir_);
        engine::PrefsDatabase::Close();
        engine::Application::SetPersistentDataPath(dir_);
    }
    ~BenchFolder() {
        engine::PrefsDatabase::Close();
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

std::string Key(int i) {
    return "key_" + std::to_string(i);
}

// Saving 1,000 changed keys, half plain and half sealed.
void BM_SaveChangedKeys(benchmark::State& state) {
    BenchFolder folder("save");
    const int n = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < n; i += 2) {
            engine::PlayerPrefs::SetInt(Key(i), round);
            engine::EncryptedPrefs::SetInt(Key(i + 1), round);
        }
        state.ResumeTiming();
        engine::PlayerPrefs::Save();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SaveChangedKeys)->Arg(1000)->Unit(benchmark::kMillisecond);

// Opening a store of 10,000 keys (half sealed) and reading them into memory.
void BM_LoadStore(benchmark::State& state) {
    BenchFolder folder("load");
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; i += 2) {
        engine::PlayerPrefs::SetString(Key(i), "value of " + Key(i));
        engine::EncryptedPrefs::SetInt(Key(i + 1), i);
    }
    engine::PlayerPrefs::Save();
    for (auto _ : state) {
        engine::PrefsDatabase::Close();
        benchmark::DoNotOptimize(engine::PlayerPrefs::HasKey(Key(0)));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LoadStore)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
