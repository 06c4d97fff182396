/*
 * Checks that the event log counts what it records and writes it to a file as one JSON object per
 * line, and that the file stays whole when things go wrong. A log is used in the order write_to,
 * record, finish_file; write_to may refuse a path, and a write that fails later is reported by
 * finish_file. Runs that compete for a file or die are played by forked children, which report
 * back through their exit status, and the parent then reads the file they left.
 */
#include "runtime/services/event_log.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/engine.h"
#include "tests/support/full_disk.h"
#include "tests/support/scratch_dir.h"

namespace rt {
namespace {

// A file that cannot be opened reads as empty text, so json_lines finds no lines in it; tests
// therefore also check the number of lines.
std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every line of the file as JSON; a line that is not (a splice, a torn end) fails the test.
std::vector<nlohmann::json> json_lines(const std::string& path) {
    const std::string text = text_of(path);
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "the last line is whole";
    std::istringstream in(text);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a bad line gives a discarded value, so the loop goes on and
        // reports each bad line by its number.
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
        EXPECT_FALSE(lines.back().is_discarded()) << "line " << lines.size() << ": " << line;
    }
    return lines;
}

TEST(EventLog, CountsByKindAndValueAndWritesJsonLinesAsTheyCome) {
    rt_test::ScratchDir scratch;
    Engine engine;
    const std::string path = scratch.file("events.jsonl");
    std::string error;
    ASSERT_TRUE(engine.events().write_to(path, error)) << error;
    // One step of 0.25 seconds before recording gives the frame 1 and time 0.25 expected in the
    // first line.
    engine.step(0.25);
    engine.events().record("sound", "randomsound3");
    engine.events().record("sound", "tasksound1", "with \"quotes\"\nand a line break");
    engine.events().record("quit");
    EXPECT_EQ(engine.events().count("sound"), 2);
    EXPECT_EQ(engine.events().count("sound", "tasksound1"), 1);
    EXPECT_EQ(engine.events().count("advert"), 0);

    // Readable while the log is still open: what a crash right now would leave.
    const std::vector<nlohmann::json> lines = json_lines(path);
    ASSERT_EQ(lines.size(), 3u) << "one line per event, even with a line break inside";
    EXPECT_EQ(lines[1]["detail"], "with \"quotes\"\nand a line break");
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 0.25);
    EXPECT_FALSE(lines[2].contains("detail"));
    ASSERT_TRUE(engine.events().finish_file(error)) << error;
    // Finishing adds no closing line of its own: the three events remain the whole file.
    EXPECT_EQ(json_lines(path).size(), 3u);
}

TEST(EventLog, AFileThatCannotBeWrittenIsRefusedAndTheLogGoesOn) {
    rt_test::ScratchDir scratch;
    const std::string victim = scratch.file("victim.txt");
    std::ofstream(victim) << "not yours\n";
    std::filesystem::create_symlink(victim, scratch.file("linked.jsonl"));
    // Opening a pipe for writing normally blocks until someone reads it, so a plain open would
    // hang this test.
    ASSERT_EQ(::mkfifo(scratch.file("unread.fifo").c_str(), 0600), 0);
    const struct {
        std::string path, reason;
    } cases[] = {
        {scratch.file("no/such/folder/events.jsonl"), "No such file or directory"},
        {scratch.file("linked.jsonl"), "a symbolic link is in its place; it is not followed"},
        {scratch.str(), "Is a directory"},
        {scratch.file("unread.fifo"), "a pipe that nobody reads"},  // not a wait for ever
    };
    for (const auto& c : cases) {
        EventLog log;
        std::string error;
        EXPECT_FALSE(log.write_to(c.path, error));
        EXPECT_EQ(error, c.path + ": cannot write the file (" + c.reason + ")");
        // A refused file costs only the file: events are still kept and counted in memory.
        log.record("still recorded");
        EXPECT_EQ(log.count("still recorded"), 1);
    }
    EXPECT_EQ(text_of(victim), "not yours\n");
    // The missing parent folders were not created on the way to the refusal.
    EXPECT_FALSE(std::filesystem::exists(scratch.file("no")));
}

// Two runs naming one file: the second is refused while the first writes, so the file is never
// two runs' lines spliced together; once the first is done the name is free again.
TEST(EventLog, ASecondRunOnTheSameFileIsRefusedWhileTheFirstWrites) {
    rt_test::ScratchDir scratch;
    const std::string path = scratch.file("events.jsonl");
    std::string error;
    EventLog first;
    ASSERT_TRUE(first.write_to(path, error)) << error;
    first.record("scene", "0");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child makes no gtest assertions, since their failures would stay in its own copy of the
    // test state. It leaves by _exit, which skips the destructors of objects copied from the
    // parent, first among them.
    if (child == 0) {
        EventLog second;
        std::string refused;
        const bool opened = second.write_to(path, refused);
        // Recorded on the refused log, this must not reach the file; the parent later finds
        // exactly its own two lines.
        second.record("scene", "7");
        ::_exit(!opened && refused == path + ": cannot write the file (another run is writing it)"
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second run was not refused";

    first.record("quit");
    ASSERT_TRUE(first.finish_file(error)) << error;
    const std::vector<nlohmann::json> lines = json_lines(path);
    ASSERT_EQ(lines.size(), 2u) << text_of(path);
    EXPECT_EQ(lines[0]["value"], "0");
    EXPECT_EQ(lines[1]["kind"], "quit");

    // The first log still exists here, so it is finish_file, not the destructor, that frees the
    // name.
    EventLog next;
    ASSERT_TRUE(next.write_to(path, error)) << error;
    EXPECT_EQ(text_of(path), "") << "a new run starts the file afresh";
}

// A run that dies, however it dies, leaves every event it recorded, the last line whole, and
// does not keep the name from the next run.
TEST(EventLog, ACrashedRunLeavesEveryEventInTheFile) {
    for (const int signal : {SIGKILL, SIGABRT, SIGSEGV}) {
        rt_test::ScratchDir scratch;
        const std::string path = scratch.file("events.jsonl");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            EventLog log;
            std::string error;
            if (!log.write_to(path, error)) ::_exit(1);
            // Nothing finishes or destroys this log before the signal, so each line must have left
            // the process by the time record returns.
            for (int i = 0; i < 200; ++i) log.record("call", "tap" + std::to_string(i));
            // Restores the default action, so that an inherited handler cannot turn the death into
            // something else. For SIGKILL the call fails and changes nothing, as that signal
            // cannot be handled.
            std::signal(signal, SIG_DFL);
            ::raise(signal);
            ::_exit(2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child exits with 1 if the file was refused and 2 if it outlived the signal; a death
        // by signal is not an exit, so it passes.
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the child failed early";
        const std::vector<nlohmann::json> lines = json_lines(path);
        ASSERT_EQ(lines.size(), 200u) << "signal " << signal;
        EXPECT_EQ(lines.back()["value"], "tap199");
        EventLog next;
        std::string error;
        EXPECT_TRUE(next.write_to(path, error)) << error;
    }
}

// A disk that fills up mid-run, as a file size limit in a child: the failure is reported and
// the file holds the whole lines written before it, never part of one.
TEST(EventLog, ADiskThatFillsUpLeavesOnlyWholeLines) {
    rt_test::ScratchDir scratch;
    const std::string path = scratch.file("events.jsonl");
    const bool refused = rt_test::refused_on_a_full_disk(path, 1000, [&](std::string& error) {
        EventLog log;
        // True means success here, so a refusal at the open cannot pass for the mid-run failure
        // the test is after.
        if (!log.write_to(path, error)) return true;  // refused at the open: not the case here
        for (int i = 0; i < 100; ++i) log.record("sound", "tasksound" + std::to_string(i));
        return log.finish_file(error);
    });
    EXPECT_TRUE(refused) << "the failure was not reported";
    const std::vector<nlohmann::json> lines = json_lines(path);
    EXPECT_GT(lines.size(), 5u);
    // Kind and value alone take over 30 bytes a line, so 100 lines would need more than 3000 bytes
    // and cannot fit in the 1000 allowed.
    EXPECT_LT(lines.size(), 100u);
}

TEST(EventLog, ALogNotAskedToKeepEventsHoldsNoneButWritesAndShowsThemAll) {
    rt_test::ScratchDir scratch;
    const std::string path = scratch.file("events.jsonl");
    EventLog log;
    log.record("scene", "0");
    log.keep_events(false);
    EXPECT_TRUE(log.events().empty()) << "what was kept goes too";
    std::string error;
    ASSERT_TRUE(log.write_to(path, error)) << error;
    int watched = 0;
    log.set_watcher([&](const Event&) { ++watched; });
    for (int i = 0; i < 1000; ++i) log.record("call", "nextbtn");
    EXPECT_TRUE(log.events().empty());
    // Counts cover only kept events, so they stay at zero while the watcher and the file get all
    // 1000.
    EXPECT_EQ(log.count("call"), 0);
    EXPECT_EQ(watched, 1000);
    ASSERT_TRUE(log.finish_file(error)) << error;
    // Exactly 1000: the "scene" event recorded before write_to is not in the file.
    EXPECT_EQ(json_lines(path).size(), 1000u);

    log.keep_events(true);
    log.record("quit");
    EXPECT_EQ(log.count("quit"), 1);
}

TEST(EventLog, ADeviceIsWrittenInPlace) {
    EventLog log;
    std::string error;
    ASSERT_TRUE(log.write_to("/dev/full", error)) << error;
    log.record("lost");
    // Opening /dev/full works and only writing to it fails, so the error first shows here. The
    // same log then takes another path, so a failed finish does not block the next write_to.
    EXPECT_FALSE(log.finish_file(error));
    EXPECT_EQ(error, "/dev/full: cannot write the file (No space left on device)");
    ASSERT_TRUE(log.write_to("/dev/null", error)) << error;
    log.record("gone");
    EXPECT_TRUE(log.finish_file(error)) << error;
    // The device must still be there: writing must not replace it with a regular file or remove
    // it.
    EXPECT_TRUE(std::filesystem::exists("/dev/null"));
}

}  // namespace
}  // namespace rt
