#include "app/driver_choice.h"

#include <fstream>

#include <gtest/gtest.h>

#include "runtime/engine.h"
#include "tests/support/scratch_dir.h"

namespace app {
namespace {

// The event log keeps its events in memory only for a driver that reads them back; a person
// playing for hours keeps none (the --events file needs none either).
TEST(DriverChoice, TheEventLogKeepsEventsOnlyForADriverThatReadsThem) {
    rt_test::ScratchDir scratch;
    const std::string reads = scratch.file("reads.scenario");
    const std::string waits = scratch.file("waits.scenario");
    const std::string taps = scratch.file("taps.scenario");
    std::ofstream(reads) << "wait 1\nexpect event nextbtn count == 1\n";
    std::ofstream(waits) << "wait_until event sound tasksound1\n";
    std::ofstream(taps) << "tap \"nextbtn\"\nexpect scene == 1\n";
    const struct {
        const char* what;
        std::string scenario;
        bool autoplay;
        bool monkey;
        bool keeps;
    } cases[] = {
        {"a person playing", "", false, false, false},
        {"the monkey alone", "", false, true, false},
        {"a scenario that expects an event", reads, false, false, true},
        {"a scenario that waits for an event", waits, false, false, true},
        {"a scenario without events", taps, false, false, false},
        {"the built-in player", "", true, false, true},
        {"the monkey, then the built-in player", "", true, true, true},
    };
    for (const auto& c : cases) {
        rt::Engine engine;
        Options o;
        o.scenario = c.scenario;
        o.autoplay = c.autoplay;
        if (c.monkey) o.monkey_seconds = 1;
        make_driver(o, engine);
        EXPECT_EQ(engine.events().keeps_events(), c.keeps) << c.what;
    }
}

}  // namespace
}  // namespace app
