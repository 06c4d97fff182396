// The game's language: the device's unless the parents chose one, shown at once, and English
// whenever a catalogue cannot be used.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "runtime/media/text.h"
#include "shell/language_choice.h"
#include "shell/translation.h"
#include "tests/shell/shell_game.h"
#include "tests/support/scratch_dir.h"

namespace game::testing {
namespace {

// Each test sets the device's locales on the engine, calls apply_language, and checks the outcome
// through current_language(), tr() and the text on screen objects. The locales and the assets
// directory must be in place before apply_language runs, since it works from them. The chosen
// language is read without naming an engine, so it is state shared beyond the ShellGame.
class LanguageTest : public ShellTest {
protected:
    std::string text_of(const std::string& name) { return game.find(name)->get<rt::Text>()->text; }
    ShellGame game;
};

TEST_F(LanguageTest, TheDevicesLanguageUnlessTheParentsChoseAnother) {
    // "ja" is passed over as a language the game does not speak, and "de-AT" then falls back to
    // plain "de".
    game.engine.services().run().locales = {"ja", "de-AT"};
    apply_language(game.engine);
    game.launch(0);
    EXPECT_EQ(current_language(), "de");
    EXPECT_EQ(text_of("heading"), "Hallo, liebe Erwachsene!");

    choose_language_place(game.engine, 8);  // Türkçe, while the screen shows
    EXPECT_EQ(current_language(), "tr");
    game.frame();
    EXPECT_EQ(text_of("privacy_label"), "Gizlilik") << "what shows changes at once";
    EXPECT_EQ(tr("Which room shall we tidy?"), "Hangi odayı toplayalım?");

    // The device's locales are still the ones set above, so dropping the parents' choice leads
    // back to "de".
    choose_language_place(game.engine, 0);  // as the device again
    EXPECT_EQ(current_language(), "de");
}

TEST_F(LanguageTest, ADamagedCatalogueIsNamedOnceAndTheGameSpeaksEnglish) {
    rt_test::ScratchDir scratch;
    std::filesystem::create_directories(scratch.path() / "locale");
    // The quote missing from the second line is what the warning's "fr.po:2" points at. The stream
    // is a temporary, so the file is flushed and closed at the end of this statement, before the
    // catalogue is read.
    std::ofstream(scratch.path() / "locale" / "fr.po")
        << "msgid \"Privacy\"\nmsgstr \"Confidentialit\n";
    game.engine.services().run().assets_dir = scratch.path().string();
    game.engine.services().run().locales = {"fr"};
    std::vector<std::string> said;
    game.engine.warnings().set_sink([&](const std::string& m) { said.push_back(m); });
    apply_language(game.engine);
    // The repeat shows that the same damage is not reported a second time.
    apply_language(game.engine);
    EXPECT_EQ(current_language(), "en");
    EXPECT_EQ(tr("Privacy"), "Privacy");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("fr.po:2: the string has no closing quote"), std::string::npos)
        << said[0];
}

}  // namespace
}  // namespace game::testing
