// The parents' corner on the menu's own scene: what each control stores and does at once, and
// what a later launch finds.
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "runtime/media/audio_backend.h"
#include "runtime/media/sprite_renderer.h"
#include "shell/family_settings.h"
#include "shell/finished_rooms.h"
#include "shell/grownup_gate.h"
#include "shell/language_choice.h"
#include "tests/shell/shell_game.h"
#include "tests/support/scratch_dir.h"

namespace game::testing {
namespace {

// Remembers which voices sound, as a device would.
class ListeningAudio : public rt::AudioBackend {
public:
    // Voices are numbered from 1, since the counter is raised before use. A voice sounds until
    // stop() is called on it; no clip ends by itself here, so a one-shot sound stays in the map
    // too.
    int play(const std::string& clip, float, bool) override {
        played.push_back(clip);
        sounding[++last] = clip;
        return last;
    }
    // Erasing a voice that is unknown or already stopped does nothing.
    void stop(int voice) override { sounding.erase(voice); }
    bool playing(int voice) const override { return sounding.count(voice) > 0; }
    // The map is keyed by voice, and several voices may carry the same clip, so this has to search
    // the values.
    bool sounds(const std::string& clip) const {
        for (const auto& [voice, c] : sounding)
            if (c == clip) return true;
        return false;
    }

    // A history that only grows, unlike `sounding`, so its size tells how many clips were started
    // between two moments.
    std::vector<std::string> played;
    std::map<int, std::string> sounding;
    int last = 0;
};

class ParentsCornerTest : public ShellTest {
protected:
    explicit ParentsCornerTest(const std::string& store = {}) : game(store) {}
    // The audio, the stored "accept" and the family settings are all in place before the launch,
    // so the first scene already runs with them. Tests call this themselves, which lets them
    // arrange things beforehand.
    void start() {
        auto audio = std::make_unique<ListeningAudio>();
        // The engine takes ownership in the next statement. This raw pointer is kept only for
        // asking questions and is valid as long as the engine holds the backend.
        this->audio = audio.get();
        game.engine.set_audio(std::move(audio));
        game.engine.services().store().set("accept", 1);
        apply_family_settings(game.engine);
        game.launch(0);
        game.run_for(0.3);
    }
    // Passes the gate by reading its current code and tapping each digit. The menu must be
    // showing, and it is expected to be hidden once the corner is open.
    void open_corner() {
        game.tap("parentsbtn");
        ASSERT_TRUE(game.active("grownupgate"));
        for (char c : game.find("grownupgate")->get<GrownUpGate>()->code)
            game.tap(std::string("gatekey") + c);
        ASSERT_TRUE(game.active("parents"));
        ASSERT_FALSE(game.active("menu"));
    }
    // A chosen button is recognised by its tint: its red falls below 1, while an unchosen one
    // keeps full red.
    bool chosen(const std::string& button) {
        return game.find(button)->get<rt::SpriteRenderer>()->color.r < 1;
    }

    ShellGame game;
    ListeningAudio* audio = nullptr;
};

TEST_F(ParentsCornerTest, MusicAndSoundsSwitchOffAtOnceEachOnItsOwn) {
    start();
    // Without this check, the later expectation that the music is silent would also pass if it had
    // never started.
    ASSERT_TRUE(audio->sounds("music"));
    open_corner();
    game.tap("musicoff");
    EXPECT_FALSE(audio->sounds("music")) << "the tune stops the moment the music is switched off";
    EXPECT_TRUE(chosen("musicoff"));
    EXPECT_FALSE(chosen("musicon"));

    const std::size_t before = audio->played.size();
    game.tap("soundsoff");  // its own tap still sounds: the switch is made on the release
    game.tap("limit10");
    game.tap("soundson");
    // Only the tap on "soundsoff" adds a clip. "limit10" is tapped in silence, and so is
    // "soundson", because the sounds are still off until its release.
    EXPECT_EQ(audio->played.size(), before + 1) << "taps while the sounds are off are silent";
    EXPECT_FALSE(audio->sounds("music")) << "the sounds' switch leaves the music alone";

    game.tap("musicon");
    EXPECT_TRUE(audio->sounds("music"));
    game.tap("parentsclose");
    EXPECT_TRUE(game.active("menu"));
    EXPECT_FALSE(game.active("parents"));
}

TEST_F(ParentsCornerTest, ForgettingTheStarsAsksTwice) {
    start();
    for (int room : {1, 3}) remember_finished_room(game.engine.services(), game.engine.events(), room);
    open_corner();
    // The first tap only brings up the question; the stars go when "forgetyes" is tapped.
    game.tap("forget");
    EXPECT_TRUE(game.active("forgetyes"));
    game.tap("forgetno");
    EXPECT_EQ(finished_rooms(), (std::set<int>{1, 3})) << "keeping them forgets nothing";
    EXPECT_TRUE(game.active("forget"));
    game.tap("forget");
    game.tap("forgetyes");
    EXPECT_TRUE(finished_rooms().empty());
    // Forgotten in the store too, or the stars would be back at the next launch.
    load_finished_rooms(game.engine.services().store());
    EXPECT_TRUE(finished_rooms().empty());
    for (const char* level : {"level1", "level3"})
        for (rt::GameObject* c : game.find(level)->children())
            if (c->name() == "done") {
                // The menu was not loaded again, so the stars must have been hidden on the
                // existing buttons.
                EXPECT_FALSE(c->active_self()) << level;
            }
}

// Holds only the directory and no game of its own, because the test needs two games in turn on one
// store file.
class ParentsCornerStore : public ShellTest {
protected:
    rt_test::ScratchDir scratch;
};

// What the store file says is what a later launch gets; a damaged line loses only itself.
TEST_F(ParentsCornerStore, ChoicesSurviveARestartAndADamagedLineLosesOnlyItself) {
    const std::string path = scratch.file("prefs.txt");
    {
        // The inner block ends the first game before the file is touched by hand and before the
        // second game opens it.
        ShellGame first(path);
        first.engine.services().store().set("accept", 1);
        first.launch(0);
        set_music_on(first.engine, false);
        set_play_limit_minutes(first.engine, 20);
        choose_language_place(first.engine, 4);
    }
    {
        std::ofstream append(path, std::ios::app);
        // The value should be a number, so this line cannot be read. The sounds then stay on,
        // their default, while the music, limit and language lines keep their values.
        append << "sounds_off one\n";
    }
    ShellGame second(path);
    rt::Engine& e = second.engine;
    EXPECT_FALSE(music_on(e));
    EXPECT_TRUE(sounds_on(e));
    EXPECT_EQ(play_limit_minutes(e), 20);
    EXPECT_EQ(chosen_language_place(e), 4);
    EXPECT_EQ(e.services().store().get("accept"), 1);

    // Values no choice has read as the defaults.
    e.services().store().set(kPlayLimitKey, 0);
    // The store still holds 20 minutes and language 4 from the first game. Both are zeroed because
    // the loop expects both settings to read 0 whichever key was spoiled.
    e.services().store().set(kLanguageKey, 0);
    const std::pair<const char*, int> unknown[] = {
        {kPlayLimitKey, 7}, {kLanguageKey, 99}, {kLanguageKey, -1}};
    for (const auto& [key, value] : unknown) {
        e.services().store().set(key, value);
        EXPECT_EQ(play_limit_minutes(e), 0) << key << " " << value;
        EXPECT_EQ(chosen_language_place(e), 0) << key << " " << value;
        // Undoes the bad value, so that each case is judged alone: a leftover limit of 7 would
        // otherwise still be there in the language cases.
        e.services().store().set(kPlayLimitKey, 0);
        e.services().store().set(kLanguageKey, 0);
    }
}

}  // namespace
}  // namespace game::testing
