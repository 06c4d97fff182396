// The translation catalogues under assets/locale/: one for every language the game offers, each
// with an entry for every message of the game and none it no longer uses, every entry
// translated, its placeholders kept, every letter in the font, and every text fitting its box.
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "runtime/content/file_text.h"
#include "runtime/content/po_file.h"
#include "runtime/content/scene_loader.h"
#include "runtime/engine.h"
#include "runtime/media/sprite_renderer.h"
#include "runtime/media/text.h"
#include "shell/language_choice.h"
#include "shell/languages.h"
#include "shell/messages.h"
#include "shell/translated.h"
#include "shell/translation.h"
#include "tests/shell/shell_game.h"

namespace game::testing {
namespace {

const std::string kAssets = TIDY_SOURCE_DIR "/assets";

// Where a marked text stands: the width (and, inside a button, the height) it may take.
struct TextBox {
    std::string file, object, message;
    float font_size = 0, width = 0, height = 0;
};

// Every scene file the game loads, the advert card too, as the game builds them.
std::vector<std::string> scene_files() {
    ShellGame game;
    std::vector<std::string> files = game.files.settings().scenes;
    files.push_back("ads/adcard.json");
    return files;
}

std::vector<TextBox> marked_texts() {
    std::vector<TextBox> out;
    for (const std::string& file : scene_files()) {
        ShellGame game;
        rt::load_scene_file(game.engine.scene(), game.files.source(), file);
        for (Translated* t : game.engine.scene().all<Translated>()) {
            const auto* text = t->object().get<rt::Text>();
            TextBox box{file, t->object().name(), t->english(), text ? text->font_size : 0};
            const rt::GameObject* parent = t->object().parent();
            const auto* button = parent ? parent->get<rt::SpriteRenderer>() : nullptr;
            if (text && text->wrap_width > 0) box.width = text->wrap_width;
            if (button) {
                // Inside a button: clear of its rounded ends and its outline.
                box.width = box.width > 0 ? box.width : button->size.x - 0.3f;
                box.height = button->size.y - 0.1f;
            }
            out.push_back(box);
        }
    }
    return out;
}

std::set<std::string> messages_of_the_game() {
    std::set<std::string> all;
    for (const TextBox& b : marked_texts()) all.insert(b.message);
    for (const std::string& m : msg::in_code()) all.insert(m);
    return all;
}

rt::PoFile catalogue(const std::string& code) {
    const std::string path = catalogue_path(kAssets, code);
    const rt::FileText file = rt::read_file_text(path, 1u << 20);
    EXPECT_TRUE(file.text) << path << ": " << file.error;
    return rt::parse_po(file.text.value_or(""), path);
}

std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> out;
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
        out.insert(text.substr(at, text.find('}', at) - at + 1));
    return out;
}

TEST(Catalogues, EveryLanguageHasOneFileAndNoFileIsForAnUnknownLanguage) {
    std::set<std::string> offered, files;
    for (const Language& l : languages()) offered.insert(l.code + ".po");
    for (const auto& f : std::filesystem::directory_iterator(kAssets + "/locale"))
        files.insert(f.path().filename().string());
    EXPECT_EQ(files, offered);
    EXPECT_EQ(languages().front().code, "en") << "English comes first: it is the fallback";
}

TEST(Catalogues, EachHasEveryMessageOfTheGameTranslatedAndNoOther) {
    const std::set<std::string> game_messages = messages_of_the_game();
    ASSERT_GT(game_messages.size(), 20u);
    for (const Language& l : languages()) {
        SCOPED_TRACE(l.code);
        const rt::PoFile po = catalogue(l.code);
        ASSERT_EQ(po.error, "");
        std::set<std::string> ids;
        for (const rt::PoEntry& e : po.entries) {
            ids.insert(e.id);
            EXPECT_FALSE(e.str.empty()) << "not translated: " << e.id;
            EXPECT_FALSE(e.fuzzy) << "still marked fuzzy: " << e.id;
            EXPECT_TRUE(e.context.empty()) << e.id;
            EXPECT_EQ(placeholders(e.str), placeholders(e.id)) << e.id << " -> " << e.str;
        }
        for (const std::string& m : game_messages)
            EXPECT_TRUE(ids.count(m)) << "no entry for \"" << m << "\"";
        for (const std::string& id : ids)
            EXPECT_TRUE(game_messages.count(id)) << "the game no longer uses \"" << id << "\"";
    }
}

// Fonts are measured at 100 points; a text's world size follows from its line distance.
class FontCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        const std::string path = ShellGame().files.settings().font;
        font = TTF_OpenFont(path.c_str(), 100);
        ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();
    }
    void TearDown() override {
        if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
    // World width of a line of text at this font size.
    float width(const std::string& line, float font_size) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, line.c_str(), &w, &h);
        return static_cast<float>(w) / static_cast<float>(TTF_FontLineSkip(font)) * font_size;
    }
    // Lines the text takes wrapped at `box` world units, a word at a time; 0 when a single word
    // is already wider than the box.
    int lines(const std::string& text, float font_size, float box) {
        int count = 0;
        std::string line, word;
        std::size_t at = 0;
        while (at <= text.size()) {
            const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
            word = text.substr(at, end - at);
            if (width(word, font_size) > box) return 0;
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && width(longer, font_size) > box) {
                ++count;
                line = word;
            } else {
                line = longer;
            }
            if (end < text.size() && text[end] == '\n') {
                ++count;
                line.clear();
            }
            at = end + 1;
        }
        return count + (line.empty() ? 0 : 1);
    }
    TTF_Font* font = nullptr;
};

void utf8_code_points(const std::string& s, std::vector<Uint32>& out) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        Uint32 cp = n == 1 ? c : c & (0x3f >> (n - 1));
        for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k)
            cp =
                (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3f);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
}

TEST_F(FontCheck, EveryLetterOfEveryCatalogueIsInTheFont) {
    for (const Language& l : languages()) {
        std::vector<std::string> texts{l.name};
        for (const rt::PoEntry& e : catalogue(l.code).entries) texts.push_back(e.str);
        for (const std::string& t : texts) {
            std::vector<Uint32> points;
            utf8_code_points(t, points);
            for (Uint32 cp : points) {
                if (cp == '\n') continue;
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
                    << l.code << ": U+" << std::hex << cp << " in \"" << t << "\"";
            }
        }
    }
}

TEST_F(FontCheck, EveryTextFitsItsBoxInEveryLanguage) {
    const std::vector<TextBox> boxes = marked_texts();
    for (const Language& l : languages()) {
        std::map<std::string, std::string> translation;
        for (const rt::PoEntry& e : catalogue(l.code).entries) translation[e.id] = e.str;
        for (const TextBox& b : boxes) {
            const std::string& text = translation[b.message];
            const float box = b.width > 0 ? b.width : 16.0f;  // a free heading: the safe screen
            const int n = lines(text, b.font_size, box);
            EXPECT_GT(n, 0) << l.code << ": a word of \"" << text << "\" is wider than " << b.file
                            << ": " << b.object;
            if (b.height <= 0) continue;
            EXPECT_LE(static_cast<float>(n) * b.font_size, b.height)
                << l.code << ": \"" << text << "\" takes " << n << " lines in " << b.file << ": "
                << b.object;
        }
    }
}

// The texts that code writes, in the boxes the scenes give them: the gate's question with the
// three longest number words, a play-time choice, the language button.
TEST_F(FontCheck, TheTextsCodeWritesFitTheirBoxesInEveryLanguage) {
    for (const Language& l : languages()) {
        Catalogue c;
        for (const rt::PoEntry& e : catalogue(l.code).entries) c[e.id] = e.str;
        std::vector<std::string> words;
        for (const char* w : msg::kDigitWords) words.push_back(c[w]);
        std::sort(words.begin(), words.end(), [&](const std::string& a, const std::string& b) {
            return width(a, 1) > width(b, 1);
        });
        const TextBox code_texts[] = {
            {"grownup_gate.json", "gateprompt",
             fill(c[msg::kTapTheNumbers], "digits", words[0] + ", " + words[1] + ", " + words[2]),
             0.5f, 8.4f, 1.1f},
            {"parents.json", "limitlabel30", fill(c[msg::kMinutes], "minutes", "30"), 0.4f, 2.0f,
             0.95f},
            {"parents.json", "languagename", c[msg::kAsTheDevice], 0.4f, 5.3f, 0.95f},
            {"parents.json", "languagename", l.name, 0.4f, 5.3f, 0.95f},
        };
        for (const TextBox& b : code_texts) {
            const int n = lines(b.message, b.font_size, b.width);
            EXPECT_GT(n, 0) << l.code << ": \"" << b.message << "\" in " << b.object;
            EXPECT_LE(static_cast<float>(n) * b.font_size, b.height)
                << l.code << ": \"" << b.message << "\" takes " << n << " lines in " << b.object;
        }
    }
}

}  // namespace
}  // namespace game::testing
