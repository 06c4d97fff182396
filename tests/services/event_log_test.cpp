#include "runtime/services/event_log.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/engine.h"
#include "tests/support/scratch_dir.h"

namespace rt {
namespace {

TEST(EventLog, CountsByKindAndValueAndWritesJsonLines) {
    rt_test::ScratchDir scratch;
    Engine engine;
    const std::string path = scratch.file("events.jsonl");
    ASSERT_TRUE(engine.events().write_to(path));
    engine.step(0.25);
    engine.events().record("sound", "randomsound3");
    engine.events().record("sound", "tasksound1", "with \"quotes\"\nand a line break");
    engine.events().record("quit");
    EXPECT_EQ(engine.events().count("sound"), 2);
    EXPECT_EQ(engine.events().count("sound", "tasksound1"), 1);
    EXPECT_EQ(engine.events().count("advert"), 0);
    std::string error;
    ASSERT_TRUE(engine.events().finish_file(error)) << error;

    std::ifstream in(path);
    ASSERT_TRUE(in) << path << " was not written";
    std::string line;
    std::vector<nlohmann::json> lines;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u) << "one line per event, even with a line break inside";
    EXPECT_EQ(lines[1]["detail"], "with \"quotes\"\nand a line break");
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 0.25);
    EXPECT_FALSE(lines[2].contains("detail"));
}

TEST(EventLog, AnUnwritablePathIsReported) {
    rt_test::ScratchDir scratch;
    EventLog log;
    EXPECT_FALSE(log.write_to(scratch.file("no/such/folder/events.jsonl")));
    log.record("still recorded");
    EXPECT_EQ(log.count("still recorded"), 1);
}

}  // namespace
}  // namespace rt
