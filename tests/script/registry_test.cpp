// Classes register at start but their tables are built at the first look-up: a start that
// built them all would pay for it before the window opens.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/script/registry.h"
#include "runtime/script/script.h"

namespace rt {
namespace {

int built;

const ComponentInfo& counted_info() {
    static const ComponentInfo info = [] {
        ++built;
        ComponentInfo i;
        i.name = "Counted";
        i.fields.push_back({.name = "speed", .type = "float"});
        return i;
    }();
    return info;
}

const ComponentInfo& other_info() {
    static const ComponentInfo info{.name = "Counted"};
    return info;
}

TEST(Registry, BuildsAClassAtItsFirstLookUpOnly) {
    Registry registry;
    registry.add("Counted", &counted_info);
    // The same class named twice, as the engine's own components are, is one class.
    registry.add("Counted", &counted_info);
    EXPECT_EQ(built, 0) << "built while registering";
    EXPECT_EQ(registry.find("Missing"), nullptr);

    const ComponentInfo* found = registry.find("Counted");
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found->field("speed"), nullptr);
    EXPECT_EQ(registry.find("Counted"), found);
    const std::vector<const ComponentInfo*> all = registry.all();
    EXPECT_EQ(all, std::vector<const ComponentInfo*>{found});
    EXPECT_EQ(built, 1);
}

// A script registered as the rooms' are; it counts how often its tables are built.
int described;
class Described : public Script {
    RT_COMPONENT(Described)
    int speed_ = 0;
};
RT_REGISTER(Described) {
    ++described;
    c.field("speed", &Described::speed_);
}

// How often it was described once the program had started, before any test ran (other tests
// may look every class up).
int described_at_start = -1;
struct NoteDescribedAtStart : ::testing::Environment {
    void SetUp() override { described_at_start = described; }
};
[[maybe_unused]] const auto* const note_described_at_start =
    ::testing::AddGlobalTestEnvironment(new NoteDescribedAtStart);

TEST(Registry, AScriptIsDescribedAtItsFirstLookUp) {
    EXPECT_EQ(described_at_start, 0) << "described while the program started";
    const ComponentInfo* info = Registry::global().find("Described");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->field("speed"), nullptr);
}

TEST(RegistryDeathTest, TwoClassesUnderOneNameStopTheProgram) {
    EXPECT_DEATH(
        {
            Registry registry;
            registry.add("Counted", &counted_info);
            registry.add("Counted", &other_info);
        },
        "two component classes are named \"Counted\"");
}

}  // namespace
}  // namespace rt
