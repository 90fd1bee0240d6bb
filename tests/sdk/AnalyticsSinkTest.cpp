/*
 * Sends events through the analytics services and reads back the JSON lines they leave in the save
 * folder. Each service has a file of its own, a sink moves its file aside when it passes a size
 * limit, and a recording sink can take a service's place until Reset.
 */
#include "sdk/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Settings.h"
#include "tests/support/TestWorld.h"

namespace {

class AnalyticsSinkTest : public TestWorld {
protected:
    // A missing file gives an empty list, while a line that is not valid JSON throws and fails the
    // test, so no half-written line goes unnoticed.
    std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& path) {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }
};

TEST_F(AnalyticsSinkTest, EachServiceWritesOneJsonLinePerEventToItsOwnFile) {
    sdk::Analytics::Cloud().Send({"Level_Completed", {{"level", 3}, {"time", 1.5f}, {"who", std::string("x")}}});
    // An EventValue without content is written as null, so its key stays in the line.
    sdk::Analytics::Cloud().Send({"Out_Of_Lives", {{"gone", sdk::EventValue{}}, {"won", true}}});
    sdk::Analytics::Social().Send({"session", {}});

    auto cloud = Lines(saveDir() / sdk::Analytics::CLOUD_FILE);
    ASSERT_EQ(cloud.size(), 2u);
    EXPECT_EQ(cloud[0]["event"], "Level_Completed");
    EXPECT_EQ(cloud[0]["params"].dump(), R"({"level":3,"time":1.5,"who":"x"})");
    EXPECT_EQ(cloud[1]["params"].dump(), R"({"gone":null,"won":true})");
    EXPECT_TRUE(cloud[0].contains("time"));
    EXPECT_EQ(Lines(saveDir() / sdk::Analytics::SOCIAL_FILE).size(), 1u);
    // A service that was sent nothing leaves no file.
    EXPECT_FALSE(std::filesystem::exists(saveDir() / sdk::Analytics::ENGINE_FILE));
}

TEST_F(AnalyticsSinkTest, AFileGrownPastItsCapIsMovedAsideAndANewOneBegun) {
    // Small enough that twenty events pass it; set before the sink is made.
    engine::Settings::Set(sdk::JsonLinesSink::MAX_BYTES_SETTING, "200");
    sdk::JsonLinesSink sink("rotating.jsonl");
    for (int i = 0; i < 20; ++i) sink.Send({"Event_" + std::to_string(i), {{"n", i}}});
    auto current = Lines(sink.Path());
    auto old = Lines(saveDir() / "rotating.jsonl.1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(old.empty());
    // The file may pass the cap by about one line, and 120 bytes are allowed for that.
    EXPECT_LE(std::filesystem::file_size(sink.Path()), 200u + 120u);
    EXPECT_EQ(current.back()["event"], "Event_19");
    // Nothing sent is lost between the two files, and the older one holds the earlier events.
    EXPECT_EQ(old.back()["params"]["n"].get<int>() + 1, current.front()["params"]["n"].get<int>());
}

TEST_F(AnalyticsSinkTest, ARecordingSinkReplacesTheFileUntilReset) {
    auto rec = std::make_shared<sdk::RecordingSink>();
    sdk::Analytics::SetEngineService(rec);
    sdk::Analytics::EngineService().Send({"A", {}});
    EXPECT_EQ(rec->events.size(), 1u);
    sdk::Analytics::Reset();
    sdk::Analytics::EngineService().Send({"B", {}});
    // Still one event: after Reset, B went to the file and not to the recorder.
    EXPECT_EQ(rec->events.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(saveDir() / sdk::Analytics::ENGINE_FILE));
}

}  // namespace
