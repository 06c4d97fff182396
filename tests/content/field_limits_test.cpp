// Every number and word an object or component takes has limits, checked while the scene is
// read: a value outside is an error naming the object and the field, never a silent wrap.
#include <gtest/gtest.h>

#include "runtime/content/content_error.h"
#include "runtime/content/scene_loader.h"
#include "runtime/engine.h"
#include "tests/content/temp_assets.h"

namespace rt_test {
namespace {

// A case is the inside of one object, put behind the name "thing". `problem` is searched for
// within the message, so a case can give the whole text or just the part that matters to it.
struct FieldCase {
    const char* object;  // the object's keys after its name
    const char* field;
    const char* problem;
};

// Writes the objects as a scene file, loads it into a fresh engine and returns the ContentError,
// or nothing when the load succeeds. `objects` is pasted between the brackets of the list, so it
// may hold several objects with commas between them. An exception of another type is not caught
// here and fails the calling test.
std::optional<rt::ContentError> load_error(const TempAssets& assets, const std::string& objects) {
    // Each call writes the same path again, so one folder serves a whole table of cases.
    assets.write("scenes/test.json", "{\"objects\": [" + objects + "]}");
    rt::Engine engine;
    try {
        rt::load_scene_file(engine.scene(), {assets.dir(), {}}, "scenes/test.json");
    } catch (const rt::ContentError& e) {
        return e;
    }
    return std::nullopt;
}

TEST(FieldLimits, ValuesOutsideTheirLimitsNameTheObjectAndField) {
    // The numbers are picked for the ways a conversion can go wrong. 4294967297 is 2^32 + 1 and
    // would turn into 1 if cut to 32 bits, so the message has to show it in full. 1e308 fits a
    // double but not a float, while 1e38 still fits a float and only the range can refuse it.
    // 1e-40 is above zero yet below the smallest normal float.
    const FieldCase cases[] = {
        {R"("position": [1e308, 0])", "position", "expected -1e+06 to 1e+06, got 1e+308"},
        {R"("rotation": 1e308)", "rotation", "expected -1e+06 to 1e+06"},
        {R"("scale": [-1, 1])", "scale", "expected 0 to 10000, got -1"},
        {R"("scale": 1e308)", "scale", "expected 0 to 10000"},
        {R"("components": [{"type": "SpriteRenderer", "size": [-2, 1]}])", "SpriteRenderer.size",
         "expected 0 to 1000, got -2"},
        {R"("components": [{"type": "SpriteRenderer", "order": 4294967297}])",
         "SpriteRenderer.order", "got 4294967297"},
        {R"("components": [{"type": "SpriteRenderer", "sprite": "../../../etc/passwd"}])",
         "SpriteRenderer.sprite", "must be a path inside the assets folder"},
        {R"("components": [{"type": "UiImage", "sprite": "/etc/passwd"}])", "UiImage.sprite",
         "inside the assets folder"},
        {R"("components": [{"type": "Text", "font_size": 0}])", "Text.font_size",
         "expected 0.01 to 100, got 0"},
        {R"("components": [{"type": "Text", "font_size": -3}])", "Text.font_size", "got -3"},
        {R"("components": [{"type": "Text", "align": "middle"}])", "Text.align",
         "expected one of left, center, right, got \"middle\""},
        {R"("components": [{"type": "ParticleSystem", "burst": 2147483647}])",
         "ParticleSystem.burst", "expected 0 to 1000"},
        {R"("components": [{"type": "Camera", "size": 1e-40}])", "Camera.size",
         "expected 0.01 to 1000"},
        {R"("components": [{"type": "Camera", "size": 0}])", "Camera.size", "got 0"},
        {R"("components": [{"type": "Camera", "size": -5}])", "Camera.size", "got -5"},
        {R"("components": [{"type": "Camera", "size": 1e38}])", "Camera.size", "got 1e+38"},
    };
    TempAssets assets;
    for (const FieldCase& c : cases) {
        // With the third case this gives {"name": "thing", "scale": [-1, 1]}.
        const auto e = load_error(assets, std::string(R"({"name": "thing", )") + c.object + "}");
        // The error is dereferenced below, so a case that loads has to end the test here.
        ASSERT_TRUE(e) << c.object << " was accepted";
        EXPECT_EQ(e->file, assets.path("scenes/test.json"));
        EXPECT_EQ(e->object, "thing") << c.object;
        EXPECT_EQ(e->field, c.field) << e->what();
        EXPECT_NE(e->problem.find(c.problem), std::string::npos) << e->what();
    }
}

TEST(FieldLimits, ATextLongerThanTheLimitAndASecondCameraAreRefused) {
    TempAssets assets;
    // The raw string ends with the quote that opens the JSON text, and the last piece closes it
    // after the 5000 letters.
    const auto text =
        load_error(assets, R"({"name": "sign", "components": [{"type": "Text", "text": ")" +
                               std::string(5000, 'a') + "\"}]}");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->field, "Text.text");
    EXPECT_NE(text->problem.find("at most 4096 bytes, got 5000"), std::string::npos)
        << text->what();

    // The second camera is refused even with "main" false. The error names the later object,
    // "two", and its message names the earlier one.
    const auto cameras = load_error(assets, R"({"name": "one", "components": [{"type": "Camera"}]},
        {"name": "two", "components": [{"type": "Camera", "main": false}]})");
    ASSERT_TRUE(cameras);
    EXPECT_EQ(cameras->object, "two");
    EXPECT_NE(cameras->problem.find("a second camera (the first is at one)"), std::string::npos);
}

TEST(FieldLimits, ValuesTheRealLevelsUseStayAccepted) {
    TempAssets assets;
    // Zero is itself allowed as a scale, and a rotation or a drawing order may be negative.
    // Stricter limits would have to keep these values loading.
    EXPECT_FALSE(load_error(assets, R"({"name": "pop", "scale": [0, 0], "rotation": -30,
        "components": [{"type": "SpriteRenderer", "order": -100, "size": [17.78, 10]},
                       {"type": "Text", "align": "left", "font_size": 0.4, "text": "Hello"},
                       {"type": "Camera", "size": 5}]})"));
}

}  // namespace
}  // namespace rt_test
