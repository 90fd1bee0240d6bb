/*
 * Turns JSON text on disk into typed asset objects and checks what comes out. A test writes files
 * below the fixture's assets folder, loads them by path through Resources, and compares the fields
 * with the text or with the member initialisers of Tuning. Tuning lists its fields to the reader,
 * which also goes into nested structs, lists and references. The assets path and the loaded assets
 * are shared state, so the fixture clears and restores them around a test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/DataAssetReader.h"
#include "engine/Resources.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct Band {
    int levelMin = 0;
    int levelMax = 0;
    void Read(DataAssetReader& r) {
        r.Field("levelMin", levelMin);
        r.Field("levelMax", levelMax);
    }
};

// The initialisers play the part of editor defaults: the tests on bad files expect 5, 1.5 and {1,
// 2} back, so change both sides together.
class Tuning : public DataAsset {
public:
    enum class Mode { Off, On };
    int lives = 5;
    float speed = 1.5f;
    double rate = 0.25;
    bool enabled = true;
    std::string title = "default";
    Mode mode = Mode::Off;
    std::vector<int> prices = {1, 2};
    std::vector<Band> bands;
    // The file gives this as an asset path, such as "Tuning/Other", not as a nested object.
    Tuning* next = nullptr;

    void Read(DataAssetReader& r) override {
        r.Field("lives", lives);
        r.Field("speed", speed);
        r.Field("rate", rate);
        r.Field("enabled", enabled);
        r.Field("title", title);
        r.Field("mode", mode);
        r.Field("prices", prices);
        r.Field("bands", bands);
        r.Field("next", next);
    }
};

class DataAssetTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        previous_ = Application::assetsPath();
        Application::SetAssetsPath(saveDir() / "assets");
        // A path that was loaded before returns the same object again, so old assets must go
        // before the new folder is read.
        Resources::UnloadAssets();
    }
    void TearDown() override {
        Resources::UnloadAssets();
        Application::SetAssetsPath(previous_);
        TestWorld::TearDown();
    }
    void Write(const std::string& path, const std::string& text) {
        auto file = saveDir() / "assets" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test loads the file.
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path previous_;
};

TEST_F(DataAssetTest, FillsEveryFieldTypeAndSharesOneObjectForTheRun) {
    Write("Tuning/Main", R"({"lives": 3, "speed": 2, "rate": 0.5, "enabled": false, "title": "Main",
        "mode": 1, "prices": [10, 20, 30], "bands": [{"levelMin": 1, "levelMax": 10}], "next": "Tuning/Other"})");
    // Main and Other point at each other, so the loader must hand out the object it is still
    // filling; loading Main afresh for Other would never end.
    Write("Tuning/Other", R"({"lives": 9, "next": "Tuning/Main"})");
    auto* t = Resources::Load<Tuning>("Tuning/Main");
    EXPECT_EQ(t->lives, 3);
    EXPECT_EQ(t->speed, 2.0f);
    EXPECT_EQ(t->rate, 0.5);
    EXPECT_FALSE(t->enabled);
    EXPECT_EQ(t->title, "Main");
    EXPECT_EQ(t->mode, Tuning::Mode::On);
    EXPECT_EQ(t->prices, (std::vector<int>{10, 20, 30}));
    ASSERT_EQ(t->bands.size(), 1u);
    EXPECT_EQ(t->bands[0].levelMax, 10);
    ASSERT_NE(t->next, nullptr);
    EXPECT_EQ(t->next->lives, 9);
    EXPECT_EQ(t->next->next, t);  // assets that refer to each other meet in one object
    EXPECT_EQ(t->name(), "Main");
    EXPECT_EQ(t->assetPath(), "Tuning/Main");

    t->lives = 1;  // a change lasts for the run
    EXPECT_EQ(Resources::Load<Tuning>("Tuning/Main")->lives, 1);
    EXPECT_TRUE(logs().empty());
}

TEST_F(DataAssetTest, AMalformedFileNamesTheFieldAndKeepsTheEditorDefaults) {
    struct Case {
        const char* text;
        const char* message;
    };
    // One bad field rejects the whole file: the first case has a valid speed of 9, yet speed must
    // stay 1.5. Likewise the good first price in [1, "x"] must not reach the list. 1e300 is a
    // valid JSON number but lies far above the largest float, about 3.4e38.
    const std::vector<Case> cases = {
        {R"({"lives": "three", "speed": 9})", "field 'lives' must be a whole number, not string"},
        {R"({"lives": 2.5})", "field 'lives' must be a whole number"},
        {R"({"lives": 99999999999})", "field 'lives' is out of range"},
        {R"({"speed": 1e300})", "field 'speed' is out of range"},
        {R"({"prices": [1, "x"]})", "field 'prices[1]' must be a whole number"},
        {R"({"bands": [{"levelMin": true}]})",
         "field 'bands[0].levelMin' must be a whole number, not boolean"},
        {R"({"next": 5})", "field 'next' must be the path of a data asset"},
        {R"({"lives": 3,)", "not valid JSON"},
        {R"([1, 2])", "must be a JSON object"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A path of its own per case keeps an earlier result from being returned. n has moved on
        // by the time the name is checked, hence n - 1 there.
        std::string path = "Bad/Case" + std::to_string(n++);
        Write(path, c.text);
        auto* t = Resources::Load<Tuning>(path);
        EXPECT_EQ(t->lives, 5);
        EXPECT_EQ(t->speed, 1.5f);
        EXPECT_EQ(t->prices, (std::vector<int>{1, 2}));
        EXPECT_EQ(t->name(), "Case" + std::to_string(n - 1));
        EXPECT_TRUE(Logged(c.message));
        EXPECT_TRUE(Logged(path + ".json"));
    }
}

TEST_F(DataAssetTest, MissingFilesAndUnknownMembersAreLoggedAndTheGameGoesOn) {
    auto* missing = Resources::Load<Tuning>("Nowhere/Asset");
    EXPECT_EQ(missing->lives, 5);
    EXPECT_TRUE(Logged("No data asset at 'Nowhere/Asset'"));
    Write("Tuning/Typo", R"({"lifes": 3, "bands": [{"levelMax": 4, "levelMix": 1}]})");
    // Unlike a wrong type, an unknown member costs nothing else: levelMax still becomes 4 beside
    // the misspelt levelMix.
    auto* typo = Resources::Load<Tuning>("Tuning/Typo");
    EXPECT_EQ(typo->bands[0].levelMax, 4);
    EXPECT_TRUE(Logged("field 'lifes' is not part of the asset"));
    EXPECT_TRUE(Logged("field 'bands[0].levelMix' is not part of the asset"));
    EXPECT_EQ(Resources::Load<Tuning>("../escape"), Resources::Load<Tuning>("../escape"));
}

}  // namespace
