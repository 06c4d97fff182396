/*
 * Parses the text of a gettext PO catalogue into entries, one line at a time. parse_po() cuts the
 * text into lines and feeds them to a Reader, which remembers the last keyword and so knows where
 * a continued string belongs. An entry is checked and stored only when something after it shows
 * that it has ended, or at finish(). The first error stops the parse; the result then holds that
 * error beside the entries stored before it.
 */
#include "runtime/content/po_file.h"

#include <optional>
#include <set>
#include <utility>

namespace rt {

namespace {

bool valid_utf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow; 4 marks a byte that cannot lead.
        // For E2 82 AC, `more` is 2 and i moves on by 3. A sequence cut off by the end of the
        // string is refused before its bytes are read.
        const std::size_t more = c < 0x80                 ? 0
                                 : c >= 0xc2 && c <= 0xdf ? 1
                                 : c >= 0xe0 && c <= 0xef ? 2
                                 : c >= 0xf0 && c <= 0xf4 ? 3
                                                          : 4;
        if (more == 4 || (more > 0 && i + more >= s.size())) return false;
        for (std::size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}

// Reads one quoted string at line[pos]; the rest of the line must be blank.
std::optional<std::string> quoted(const std::string& line, std::size_t pos, std::string& why) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos >= line.size() || line[pos] != '"') {
        why = "expected a quoted string";
        return std::nullopt;
    }
    std::string out;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            for (++pos; pos < line.size(); ++pos)
                if (line[pos] != ' ' && line[pos] != '\t') {
                    why = "unexpected text after the closing quote";
                    return std::nullopt;
                }
            return out;
        }
        // The cast matters where char is signed: bytes of UTF-8 letters would be negative there
        // and be taken for control characters. A raw tab is refused as well.
        if (static_cast<unsigned char>(c) < 0x20) {
            why = "a control character inside a string (write \\n or \\t)";
            return std::nullopt;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves the loop and is reported as a missing closing
        // quote.
        if (++pos >= line.size()) break;
        switch (line[pos]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                why = std::string("unknown escape \\") + line[pos];
                return std::nullopt;
        }
    }
    why = "the string has no closing quote";
    return std::nullopt;
}

// Holds the state of one catalogue, so each file needs a Reader of its own. Call line() for the
// lines in order, stop at the first false, and otherwise call finish(), or the last entry is lost.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    bool line(std::string text, int number) {
        number_ = number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos) return true;
        if (text[start] == '#') return comment(text.substr(start));
        if (text[start] == '"') return more(text, start);
        // A keyword also ends at a quote, so msgid"x" reads like msgid "x". A keyword alone on its
        // line gives npos, which begin() reports.
        const std::size_t end = text.find_first_of(" \t\"", start);
        const std::string keyword =
            text.substr(start, end == std::string::npos ? end : end - start);
        if (keyword == "msgctxt") return begin(Part::Context, text, end);
        if (keyword == "msgid") return begin(Part::Id, text, end);
        if (keyword == "msgstr") return begin(Part::Str, text, end);
        if (keyword == "msgid_plural" || keyword.rfind("msgstr[", 0) == 0)
            return fail("plural forms are not used by this game");
        return fail("unknown keyword \"" + keyword + "\"");
    }

    bool finish() {
        if (part_ == Part::Context || part_ == Part::Id) {
            // Only msgid sets entry_.line. After a lone msgctxt it is still 0, and the error names
            // the last line read.
            number_ = entry_.line > 0 ? entry_.line : number_;
            return fail("the entry has no msgstr");
        }
        return end_entry();
    }

    PoFile out;

private:
    enum class Part { None, Context, Id, Str };

    bool fail(const std::string& what) {
        if (out.error.empty()) out.error = file_ + ":" + std::to_string(number_) + ": " + what;
        return false;
    }

    bool comment(const std::string& text) {
        if (text.rfind("#,", 0) == 0 && text.find("fuzzy") != std::string::npos) {
            // The flag belongs to the next entry, so a finished one is closed first; a
            // continuation string after this comment is then an error. Other comments change no
            // state and may stand between the strings of an entry.
            if (part_ == Part::Str && !end_entry()) return false;
            fuzzy_next_ = true;
        }
        return true;
    }

    bool begin(Part part, const std::string& text, std::size_t at) {
        if (at == std::string::npos) return fail("expected a quoted string");
        // msgctxt may start an entry only at the beginning or after a msgstr, msgid may follow
        // anything but another msgid, and msgstr must follow msgid.
        const bool in_order =
            (part == Part::Context && (part_ == Part::None || part_ == Part::Str)) ||
            (part == Part::Id && (part_ != Part::Id)) || (part == Part::Str && part_ == Part::Id);
        if (!in_order) return fail("this keyword is out of order (msgctxt, msgid, msgstr)");
        // The previous entry must be stored before entry_ is reset below.
        if (part != Part::Str && part_ == Part::Str && !end_entry()) return false;
        // A msgid right after its msgctxt continues the same entry; a reset there would lose the
        // context and the fuzzy mark.
        if (part == Part::Context || (part == Part::Id && part_ != Part::Context)) {
            entry_ = PoEntry{};
            entry_.fuzzy = std::exchange(fuzzy_next_, false);
        }
        if (part == Part::Id) entry_.line = number_;
        part_ = part;
        return more(text, at);
    }

    bool more(const std::string& text, std::size_t at) {
        if (part_ == Part::None) return fail("a string with no keyword before it");
        std::string why;
        auto s = quoted(text, at, why);
        if (!s) return fail(why);
        // Appended, not assigned: msgid "" followed by "Hello " and "world" on lines of their own
        // gives "Hello world".
        target() += *s;
        return true;
    }

    std::string& target() {
        return part_ == Part::Context ? entry_.context : part_ == Part::Id ? entry_.id : entry_.str;
    }

    // Does nothing unless a msgstr has been read, so callers need not know whether an entry is
    // open. UTF-8 is checked here, on the joined strings. Errors name the line of the msgid, since
    // the reader is already past it.
    bool end_entry() {
        if (part_ != Part::Str) return true;
        part_ = Part::None;
        if (!valid_utf8(entry_.context) || !valid_utf8(entry_.id) || !valid_utf8(entry_.str)) {
            number_ = entry_.line;
            return fail("the entry is not UTF-8");
        }
        // Context and id together make the key: "Open" may appear under "menu" and again under
        // "door". The header is entered too, so a second one is refused.
        if (!seen_.insert({entry_.context, entry_.id}).second) {
            number_ = entry_.line;
            return fail("the message \"" + entry_.id + "\" is given twice");
        }
        if (entry_.id.empty() && entry_.context.empty()) return header();
        // This leaves entry_ moved from; begin() resets it before the next string is added.
        out.entries.push_back(std::move(entry_));
        return true;
    }

    // The header says how the file is encoded; the game reads UTF-8 only.
    bool header() {
        const std::size_t at = entry_.str.find("charset=");
        if (at == std::string::npos) return true;
        // Skips the 8 characters of "charset=". From "text/plain; charset=utf-8\n" this takes
        // "utf-8", which is raised to "UTF-8" before the comparison. A header that names no
        // charset is accepted.
        std::string charset = entry_.str.substr(at + 8);
        charset = charset.substr(0, charset.find_first_of(" ;\n"));
        for (char& c : charset) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        if (charset == "UTF-8" || charset == "UTF8") return true;
        number_ = entry_.line;
        return fail("the catalogue says charset=" + charset + "; it must be UTF-8");
    }

    std::string file_;
    int number_ = 0;
    Part part_ = Part::None;
    PoEntry entry_;
    bool fuzzy_next_ = false;
    std::set<std::pair<std::string, std::string>> seen_;
};

}  // namespace

PoFile parse_po(const std::string& text, const std::string& file) {
    Reader reader(file);
    // A UTF-8 byte order mark is skipped, or it would become part of the first keyword.
    std::size_t pos = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    int number = 1;
    // With <=, text that ends in a newline yields one last empty line, which line() ignores.
    while (pos <= text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::string line = text.substr(pos, end == std::string::npos ? end : end - pos);
        if (line.find('\0') != std::string::npos) {
            reader.out.error = file + ":" + std::to_string(number) + ": a NUL byte";
            return std::move(reader.out);
        }
        if (!reader.line(line, number)) return std::move(reader.out);
        if (end == std::string::npos) break;
        pos = end + 1;
        ++number;
    }
    // The result can be dropped: a failure is already in reader.out.error.
    reader.finish();
    return std::move(reader.out);
}

}  // namespace rt
