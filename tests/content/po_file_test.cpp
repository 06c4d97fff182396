// The catalogue reader: what translators' tools write is read as they meant it, and every slip
// is refused with its file and line.
#include <gtest/gtest.h>

#include "runtime/content/po_file.h"

namespace rt {
namespace {

TEST(PoFile, ReadsEntriesAsTranslatorsToolsWriteThem) {
    // Line endings are mixed on purpose, CRLF at the top and LF below, after a UTF-8 byte order
    // mark.
    const std::string text =
        "\xEF\xBB\xBF# translator's comment\r\n"
        "msgid \"\"\r\n"
        "msgstr \"\"\r\n"
        "\"Content-Type: text/plain; charset=utf-8\\n\"\r\n"
        "\n"
        "#. a note for the translator\n"
        "#: scenes/menu.json\n"
        "msgid \"Tap the numbers {digits}\"\n"
        "msgstr \"Toca los números \"\n"
        "  \"{digits}\"\n"
        "\n"
        "#, fuzzy, c-format\n"
        "msgid \"Music\"\n"
        "msgstr \"Musique\"\n"
        "msgctxt \"toggle\"\n"
        "msgid \"On\"\n"
        "msgstr \"An\"\n"
        "msgid \"say \\\"hi\\\"\\n\\tthen\\\\go\"\n"
        "msgstr \"\"\n"
        "#~ msgid \"Gone\"\n"
        "#~ msgstr \"Weg\"\n";
    const PoFile po = parse_po(text, "es.po");
    ASSERT_EQ(po.error, "");
    // Four remain: the header with its empty msgid is not listed, and neither is the obsolete
    // entry behind #~.
    ASSERT_EQ(po.entries.size(), 4u);
    EXPECT_EQ(po.entries[0].id, "Tap the numbers {digits}");
    EXPECT_EQ(po.entries[0].str, "Toca los números {digits}");
    // The line is that of the msgid keyword, not of the comments above it: four header lines, a
    // blank and two comments come first.
    EXPECT_EQ(po.entries[0].line, 8);
    EXPECT_FALSE(po.entries[0].fuzzy);
    // The flag is found although c-format shares its line.
    EXPECT_TRUE(po.entries[1].fuzzy);
    // No blank line separates this entry from the one before: a msgctxt after a finished msgstr
    // starts a new entry.
    EXPECT_EQ(po.entries[2].context, "toggle");
    EXPECT_FALSE(po.entries[2].fuzzy) << "a flag belongs to the entry after it only";
    EXPECT_EQ(po.entries[3].id, "say \"hi\"\n\tthen\\go");
    // An untranslated message is kept with an empty text rather than dropped or refused.
    EXPECT_EQ(po.entries[3].str, "");
}

TEST(PoFile, RefusesWhatItCannotReadWithTheLine) {
    // The text is a std::string because one case holds a zero byte. Its explicit length carries
    // that byte in, where a plain literal would end at it.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n",
         "x.po:2: plural forms are not used"},
        {"msgid \"a\"\nmsgstr \"b\"\nmsgid \"a\"\nmsgstr \"c\"\n",
         "x.po:3: the message \"a\" is given twice"},
        {"msgstr \"b\"\n", "x.po:1: this keyword is out of order"},
        {"msgid \"a\"\nmsgid \"b\"\n", "x.po:2: this keyword is out of order"},
        {"msgid \"a\"\n", "x.po:1: the entry has no msgstr"},
        {"msgid \"a\nmsgstr \"b\"\n", "x.po:1: the string has no closing quote"},
        {"msgid \"a\" x\nmsgstr \"b\"\n", "x.po:1: unexpected text after the closing quote"},
        {"msgid \"a\\q\"\nmsgstr \"b\"\n", "x.po:1: unknown escape \\q"},
        {"msgid \"a\tb\"\nmsgstr \"b\"\n", "x.po:1: a control character"},
        {"\"stray\"\n", "x.po:1: a string with no keyword"},
        {"msgid\nmsgstr \"b\"\n", "x.po:1: expected a quoted string"},
        {"msgud \"a\"\n", "x.po:1: unknown keyword \"msgud\""},
        {"msgid \"a\"\nmsgstr \"\xC3\x28\"\n", "x.po:1: the entry is not UTF-8"},
        {"msgid \"a\"\nmsgstr \"\xE2\x82\"\n", "x.po:1: the entry is not UTF-8"},
        {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n",
         "x.po:1: the catalogue says charset=ISO-8859-1"},
        {std::string("msgid \"a\"\nmsgstr \"b\0\"\n", 20), "x.po:2: a NUL byte"},
    };
    for (const auto& c : cases) {
        const PoFile po = parse_po(c.text, "x.po");
        // rfind from position 0 matches at the start only, so this is a prefix test: the file,
        // line and first words are fixed, and more text may follow.
        EXPECT_EQ(po.error.rfind(c.error, 0), 0u) << c.text << "\n  gave: " << po.error;
    }
}

}  // namespace
}  // namespace rt
