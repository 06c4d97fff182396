// Hostile content: numbers no double holds, deep nesting, runaway templates, huge values. Each
// must end in one short ContentError naming the file and the place, never a crash.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "runtime/content/content_error.h"
#include "runtime/content/game_settings.h"
#include "runtime/content/json_file.h"
#include "runtime/content/scene_expand.h"
#include "tests/content/temp_assets.h"

namespace rt_test {
namespace {

using rt::ContentError;

// The error a text gets from the JSON reader; fails the test when there is none.
ContentError json_error(const std::string& text) {
    try {
        rt::parse_json_text(text, "bad.json");
    } catch (const ContentError& e) {
        return e;
    }
    // ADD_FAILURE records the failure but does not leave the function, so an empty error is still
    // returned and the caller's own checks fail on it as well. Only the first 80 characters are
    // printed, as some texts here run to 100000.
    ADD_FAILURE() << "accepted: " << text.substr(0, 80);
    return ContentError("", "", "", "");
}

// One text the reader must refuse. The place is matched as the end of the error's file, which has
// the form name:line:column, both counted from 1.
struct JsonCase {
    const char* label;
    std::string text;
    const char* place;    // the end of ContentError::file
    const char* problem;  // a part of what is wrong
};

TEST(JsonLimits, RefusedWithLineAndColumnAndAShortMessage) {
    const std::string deep = repeated("[", 50000) + repeated("]", 50000);
    // A 1 and 399 zeros is 1e399, past the largest double (about 1.8e308) though it has no
    // exponent to give it away.
    const std::string digits400 = "1" + std::string(399, '0');
    // The columns point at the token that breaks the limit. In the deep arrays that is the 65th
    // bracket, at column 65. In the deep objects each level takes the five characters {"a": so the
    // 65th brace stands at 64 * 5 + 1 = 321. The long text is reported at its opening quote,
    // column 2, not where it passes 64 KiB.
    const JsonCase cases[] = {
        {"1e999", "{\n  \"size\": 1e999}", "bad.json:2:11", "the number 1e999 is too large"},
        {"-1e999", "[-1e999]", "bad.json:1:2", "too large"},
        {"400 digits", "{\"n\": " + digits400 + "}", "bad.json:1:7", "too large"},
        {"deep arrays", deep, "bad.json:1:65", "nest more than 64 deep"},
        {"deep objects", repeated("{\"a\":", 70) + "1" + repeated("}", 70), "bad.json:1:321",
         "nest more than 64"},
        {"long text", "[\"" + std::string(70000, 'x') + "\"]", "bad.json:1:2",
         "a text longer than 64 KiB"},
    };
    for (const JsonCase& c : cases) {
        const ContentError e = json_error(c.text);
        EXPECT_TRUE(e.file.ends_with(c.place)) << c.label << ": " << e.what();
        EXPECT_NE(e.problem.find(c.problem), std::string::npos) << c.label << ": " << e.what();
        // The 400 digits and the 70000 letters would each break this bound if the message repeated
        // them whole.
        EXPECT_LT(std::string(e.what()).size(), 200u) << c.label;
    }
}

TEST(JsonLimits, NumbersAndBracketsInTextsAndCommentsAreNotCounted) {
    // The value of "b" is a lone escaped quote: a scan that took it for the end of the text would
    // misjudge where the later texts start and stop. 1e-999 is too small for a double rather than
    // too large, and must be accepted.
    const std::string text = "// 1e999 [[[[\n/* 1e999 {{{{ */\n{\"a\": \"1e999 [[[[[\", \"b\": " +
                             std::string("\"\\\"\"") + ", \"c\": 1e-999, \"d\": -0.5e3}";
    const nlohmann::json j = rt::parse_json_text(text, "ok.json");
    EXPECT_EQ(j["a"], "1e999 [[[[[");
    EXPECT_EQ(j["b"], "\"");
    EXPECT_EQ(j["d"], -500);
    // The last depth allowed; the deep arrays of the test above are refused at the 65th bracket.
    const std::string limit = repeated("[", 64) + repeated("]", 64);
    EXPECT_NO_THROW(rt::parse_json_text(limit, "ok.json")) << "64 deep is allowed";
}

TEST(JsonLimits, GameSettingsWithHugeNumbersOrDeepValuesNameTheFile) {
    TempAssets assets;
    const std::string deep = repeated("[", 5000) + repeated("]", 5000);
    for (const std::string& text :
         {std::string("{\"window_title\": 1e999}"), "{\"window_title\": " + deep + "}"}) {
        assets.write("game.json", text);
        try {
            rt::load_game_settings(assets.dir());
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            // The parser's errors must carry the full path of the settings file and the line, here
            // 1 for both texts.
            EXPECT_TRUE(e.file.starts_with(assets.path("game.json") + ":1:")) << e.what();
        }
    }
    // A value the settings refuse is quoted, never printed whole.
    assets.write("game.json", "{\"window_title\": [" + repeated("12345678,", 100000) + "0]}");
    // The array is about 900 KB, under the 4 MiB limit on files, and only one level deep inside
    // the object. It therefore gets through the reader, and the refusal comes from the check of
    // the field, which the next expectations show by its name.
    try {
        rt::load_game_settings(assets.dir());
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field, "window_title");
        EXPECT_LT(std::string(e.what()).size(), 400u);
    }
}

// The problem read_json_file reports for `path`, read by a user who is not root: as root, in a
// forked child that first becomes the unprivileged "nobody". Empty when the file was read.
std::string problem_reading_as_a_plain_user(const std::string& path) {
    // The child has its own copy of memory after the fork, so the text of its problem has to come
    // back through a pipe.
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string problem;
        // The group is changed first, as a process that has given up root's user id may no longer
        // change its group. When the tests do not run as root, the first condition is false and
        // the ids stay as they are.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            problem = "cannot become nobody";
        } else {
            try {
                rt::read_json_file(path);
            } catch (const ContentError& e) {
                problem = e.problem;
            }
        }
        const ssize_t written = ::write(out[1], problem.data(), problem.size());
        ::_exit(written == static_cast<ssize_t>(problem.size()) ? 0 : 1);
    }
    ::close(out[1]);
    std::string problem;
    char buffer[512];
    // Read returns 0 only when no write end is open any more, which is why the parent closes its
    // own before this loop. Waiting for the child comes after, so the child cannot be stuck on a
    // full pipe while the parent waits for it.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return problem;
}

TEST(JsonLimits, AFileThatCannotBeReadIsNotCalledMissing) {
    TempAssets assets;
    assets.write("game.json", "{}");
    // The path goes on below game.json, which is a regular file, so the system answers "not a
    // directory" and not "no such file".
    const std::string inside_a_file = assets.path("game.json/x");
    try {
        rt::read_json_file(inside_a_file + "/game.json");
        ADD_FAILURE() << "read";
    } catch (const ContentError& e) {
        EXPECT_NE(e.problem.find("not a directory"), std::string::npos) << e.what();
    }
    // Spaces between brackets are valid JSON, so nothing but the size of 5 MiB can get this file
    // refused.
    const std::string huge = assets.write("huge.json", "[" + std::string(5u << 20, ' ') + "]");
    try {
        rt::read_json_file(huge);
        ADD_FAILURE() << "read";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.problem, "the file is larger than 4 MiB");
    }
    try {
        rt::read_json_file(assets.path("absent.json"));
        ADD_FAILURE() << "read";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.problem, "cannot open the file (no such file)");
    }
    // A link that points at itself is there but can never be opened, by root either.
    const std::string loop = assets.path("loop.json");
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    try {
        rt::read_json_file(loop);
        ADD_FAILURE() << "read";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.problem.find("no such file"), std::string::npos) << e.what();
        EXPECT_NE(e.problem.find("symbolic links"), std::string::npos) << e.what();
    }
    // A file its reader may not read. Root reads through any permission, so there the read runs
    // in a child that has given up root first.
    const std::string locked = assets.write("locked.json", "{}");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // Another user needs search permission on the folder to reach the file at all; with it, the
    // refusal comes from the file's own permissions. The owner keeps full access to the folder.
    std::filesystem::permissions(assets.dir(), std::filesystem::perms::owner_all |
                                                   std::filesystem::perms::group_exec |
                                                   std::filesystem::perms::others_exec);
    EXPECT_EQ(problem_reading_as_a_plain_user(locked), "cannot open the file (permission denied)");
}

// Expands scenes/test.json written from `text`; the error it gets, or none.
std::optional<ContentError> expand_error(const TempAssets& assets, const std::string& text) {
    assets.write("scenes/test.json", text);
    // Each call writes over the same scene file and makes a new expander, so nothing one case left
    // in an expander reaches the next.
    rt::SceneExpander expander(assets.dir());
    try {
        expander.expand_scene("scenes/test.json");
    } catch (const ContentError& e) {
        return e;
    }
    return std::nullopt;
}

// One scene that must be refused. Object and field are compared whole, and an empty field means
// the error names none; the problem need only contain its text.
struct ExpandCase {
    const char* label;
    std::string scene;
    const char* object;
    const char* field;
    const char* problem;
};

// Wraps `innermost` in objects o0, o1 and so on, o0 outermost; zero levels give it back unchanged.
// Each level adds two levels of JSON, the object and its array of children, which counts towards
// the reader's limit of 64.
std::string nested_children(int levels, const std::string& innermost) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "{\"name\": \"o" + std::to_string(i) + "\", \"children\": [";
        close += "]}";
    }
    return open + innermost + close;
}

TEST(SceneLimits, RunawayTemplatesAndNestingStopWithTheirPlace) {
    // Four repeats inside each other ask for 1000^4 objects. Each b brings 1000 a's, so nine full
    // b's make 9009 objects and the limit of 10000 falls within the tenth, hence the b10 in the
    // expected path.
    const std::string four_deep = R"({"templates": {
        "a": {"name": "a{i}"},
        "b": {"name": "b{j}", "children": [{"use": "a", "repeat": 1000, "var": "i"}]},
        "c": {"name": "c{k}", "children": [{"use": "b", "repeat": 1000, "var": "j"}]},
        "d": {"name": "d{l}", "children": [{"use": "c", "repeat": 1000, "var": "k"}]}},
        "objects": [{"use": "d", "repeat": 1000, "var": "l"}]})";
    // The template uses itself and each use makes x four times as long: 1000 characters, then
    // 4000, then 16000. By the ninth use it would be 262144000, well past 64 MiB.
    const std::string doubling = R"({"templates": {
        "t": {"use": "t", "vars": {"x": "{x}{x}{x}{x}"}}},
        "objects": [{"use": "t", "vars": {"x": ")" +
                                 std::string(1000, 'x') + R"("}}]})";
    // The tag stays under the reader's 64 KiB for one text, and 1000 copies stay under both 10000
    // objects and 64 MiB of text, so the limit on values has to stop this one.
    const std::string heavy_body =
        R"({"templates": {"t": {"name": "t{n}", "tag": ")" + std::string(65000, 'x') + R"("}},
        "objects": [{"use": "t", "repeat": 1000, "var": "n"}]})";
    // Written out, neither half nests more than 43 deep as JSON, so the reader accepts the file.
    // Only expansion puts the template's 20 levels below the scene's 20 and passes 32.
    const std::string tree = R"({"templates": {"deep": )" +
                             nested_children(20, R"({"name": "leaf"})") + R"(},
        "objects": [)" + nested_children(20, R"({"use": "deep"})") +
                             "]}";
    std::string deep_path = "o0";  // the object whose children would be the 33rd level
    // The names start again at o0 where the template takes over, so the path runs o0 to o19 and
    // then o0 to o12, 33 names in all.
    for (int i = 1; i < 33; ++i) deep_path += "/o" + std::to_string(i % 20);
    // 4294967298 is 2^32 + 2 and would pass as a repeat of 2 if it were cut to 32 bits before the
    // check. Counting on from 2147483647 would overflow an int at the second copy.
    const ExpandCase cases[] = {
        {"from near the int limit", R"({"templates": {"t": {"name": "t{n}"}},
            "objects": [{"use": "t", "repeat": 3, "var": "n", "from": 2147483647}]})",
         "(root)", "from", "expected -1000000 to 1000000"},
        {"repeat past 32 bits", R"({"templates": {"t": {"name": "t{n}"}},
            "objects": [{"use": "t", "repeat": 4294967298, "var": "n"}]})",
         "(root)", "repeat", "expected 0 to 1000, got 4294967298"},
        {"negative repeat", R"({"templates": {"t": {"name": "t{n}"}},
            "objects": [{"use": "t", "repeat": -1, "var": "n"}]})",
         "(root)", "repeat", "expected 0 to 1000"},
        {"four repeats of 1000", four_deep, "d1/c1/b10/a976", "", "more than 10000 objects"},
        {"doubling variables", doubling, "(root)", "", "pass 64 MiB"},
        {"a heavy body repeated", heavy_body, "(root)", "", "more than 2000000 values"},
        {"objects inside objects", tree, deep_path.c_str(), "children",
         "objects nest more than 32 deep"},
    };
    TempAssets assets;
    for (const ExpandCase& c : cases) {
        const std::optional<ContentError> e = expand_error(assets, c.scene);
        // An assertion, not an expectation, as the lines below dereference the error.
        ASSERT_TRUE(e) << c.label << " expanded";
        EXPECT_EQ(e->file, assets.path("scenes/test.json")) << c.label;
        EXPECT_EQ(e->object, c.object) << c.label << ": " << e->what();
        EXPECT_EQ(e->field, c.field) << c.label << ": " << e->what();
        EXPECT_NE(e->problem.find(c.problem), std::string::npos) << c.label << ": " << e->what();
    }
}

TEST(SceneLimits, DeepValuesAreRefusedBeforeAnyWalkOfThem) {
    TempAssets assets;
    const std::string deep = repeated("[", 50000) + repeated("]", 50000);
    const std::optional<ContentError> value =
        expand_error(assets, R"({"templates": {"t": {"name": "t", "tag": )" + deep +
                                 R"(}}, "objects": [{"use": "t", "vars": {"x": 1}}]})");
    ASSERT_TRUE(value);
    EXPECT_NE(value->problem.find("nest more than 64"), std::string::npos) << value->what();
    // 10000 objects make 20000 levels of JSON, so the reader's limit of 64 must answer before the
    // expander's limit of 32 objects is ever reached.
    const std::optional<ContentError> children = expand_error(
        assets, "{\"objects\": [" + nested_children(10000, "{\"name\": \"x\"}") + "]}");
    ASSERT_TRUE(children);
    EXPECT_NE(children->problem.find("nest more than 64"), std::string::npos);
}

TEST(SceneLimits, ABadValueIsQuotedShort) {
    TempAssets assets;
    // The long text is under 64 KiB, so the reader lets it through and it is refused for standing
    // where an object should. The message must show how it begins, yet stay short.
    const std::optional<ContentError> e =
        expand_error(assets, "{\"objects\": [\"" + std::string(60000, 'x') + "\", " +
                                 repeated("1,", 100000) + "1]}");
    ASSERT_TRUE(e);
    EXPECT_NE(e->problem.find("expected an object, got \"xxxx"), std::string::npos);
    EXPECT_LT(std::string(e->what()).size(), 400u);
}

}  // namespace
}  // namespace rt_test
