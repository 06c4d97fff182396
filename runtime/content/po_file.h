#pragma once
// A reader of gettext catalogues (.po), strict about the little the game uses: entries of
// `msgctxt` (optional), `msgid` and `msgstr`, each a quoted string that may go on over
// following lines of quoted strings; comments (`#`, with the `#, fuzzy` flag noted, `#~`
// obsolete entries skipped); the escapes \n \t \" and \\. The text is UTF-8 (a byte-order mark
// and Windows line ends are fine). Anything else (plural forms, another charset, a keyword out
// of order, a message given twice) is refused with the line it is on, never guessed at: a
// translator's slip must show, not silently drop a line.
#include <string>
#include <vector>

namespace rt {

struct PoEntry {
    std::string context;  // msgctxt, empty when none
    std::string id;       // msgid; empty for the header entry
    std::string str;      // msgstr; empty means not translated
    bool fuzzy = false;   // flagged for review: tools do not use it as a translation
    int line = 0;         // where its msgid is
};

struct PoFile {
    std::vector<PoEntry> entries;  // the header entry (empty msgid) left out
    std::string error;             // "FILE:LINE: what is wrong"; entries are then incomplete
};

PoFile parse_po(const std::string& text, const std::string& file);

}  // namespace rt
