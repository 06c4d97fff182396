/*
 * Turns scenario text into a list of commands without touching a scene. parse_scenario splits each
 * line into words and gives them to a LineReader, which fills one Command; the first error ends
 * the parse, with the commands before it kept. The first word picks the kind and the reader for
 * the rest. The readers share the index i_ and move it past what they accept, so the order of
 * their calls is the grammar of a command. Script classes must be registered before parsing,
 * because the selector reader looks class names up to tell a field from a property.
 */
#include "runtime/automation/scenario.h"

#include <sstream>

#include "runtime/input/input.h"

namespace rt::automation {

namespace {

// Reads one line's words; every reader returns an error message or nothing.
class LineReader {
public:
    LineReader(const std::vector<Word>& words, Command& cmd) : w_(words), cmd_(cmd) {}

    // Needs at least one word, since w_[0] is read unchecked; parse_scenario skips lines that have
    // none.
    std::optional<std::string> read() {
        const std::string& verb = w_[0].text;
        i_ = 1;
        using K = Command::Kind;
        std::optional<std::string> e;
        if (verb == "wait")
            e = kind(K::Wait).seconds("wait", cmd_.seconds);
        else if (verb == "wait_frames")
            e = kind(K::WaitFrames).frames();
        else if (verb == "wait_until")
            e = kind(K::WaitUntil).wait_until();
        else if (verb == "tap")
            e = kind(K::Tap).selector(cmd_.subject);
        else if (verb == "tap_each")
            e = kind(K::TapEach).tap_each();
        else if (verb == "press")
            e = kind(K::Press).selector(cmd_.subject);
        else if (verb == "move_to")
            e = kind(K::MoveTo).target(cmd_.target);
        else if (verb == "release")
            kind(K::Release);
        else if (verb == "drag")
            e = kind(K::Drag).drag();
        else if (verb == "rub")
            e = kind(K::Rub).rub();
        else if (verb == "key")
            e = kind(K::Key).key();
        else if (verb == "expect")
            e = kind(K::Expect).condition();
        else if (verb == "screenshot")
            e = kind(K::Screenshot).path();
        else
            return "unknown command \"" + verb + "\"";
        // The reader's own error comes first. Otherwise a word left over is an error, so `wait 2
        // 3` reports "3" as unexpected instead of dropping it.
        if (e) return e;
        if (i_ < w_.size()) return "unexpected \"" + w_[i_].text + "\" after " + verb;
        return std::nullopt;
    }

private:
    // Returns the reader so that setting the kind and reading the arguments chain in one
    // expression.
    LineReader& kind(Command::Kind k) {
        cmd_.kind = k;
        return *this;
    }

    bool next_is(const char* keyword) const { return i_ < w_.size() && w_[i_].text == keyword; }

    // `after` only serves the messages. On an error neither `out` nor i_ changes, so a default the
    // caller put in `out` survives.
    std::optional<std::string> seconds(const std::string& after, double& out) {
        if (i_ >= w_.size()) return "expected seconds after " + after;
        auto n = parse_number(w_[i_].text);
        if (!n || *n < 0)
            return "expected seconds after " + after + ", got \"" + w_[i_].text + "\"";
        out = *n;
        ++i_;
        return std::nullopt;
    }

    std::optional<std::string> frames() {
        if (i_ >= w_.size()) return "expected a number of frames after wait_frames";
        auto n = parse_number(w_[i_].text);
        // The range is tested before the cast, so the value fits a long by the time it is
        // converted. 2.5 casts to 2, differs from itself and is refused.
        if (!n || *n < 0 || *n > 1e6 || *n != static_cast<double>(static_cast<long>(*n)))
            return "expected a whole number of frames (0 to 1000000) after wait_frames, got \"" +
                   w_[i_].text + "\"";
        cmd_.frames = static_cast<int>(*n);
        ++i_;
        return std::nullopt;
    }

    std::optional<std::string> selector(Selector& out) {
        // i_ starts at 1 and only grows, so there is a word before it to name in the message.
        if (i_ >= w_.size()) return "expected an object after " + w_[i_ - 1].text;
        const std::string& text = w_[i_].text;
        size_t pos = 0;
        SelectorOrError s = read_selector(text, pos);
        if (!s.selector) return s.error + " in \"" + text + "\"";
        // read_selector stops at a dot it does not own: for an object tub, `tub.alpha` leaves pos
        // at 3 of 9. A pointer command needs the object alone, so the rest is refused.
        if (pos != text.size()) return "a property has no place in \"" + text + "\"";
        out = *s.selector;
        ++i_;
        return std::nullopt;
    }

    std::optional<std::string> target(Target& out) {
        if (i_ >= w_.size()) return "expected an object or X,Y after " + w_[i_ - 1].text;
        const std::string& text = w_[i_].text;
        // A comma makes the word a point unless it opens with a quote: `1.5,-2` gives x 1.5, y -2,
        // z 0, while `"a,b"` is an object name. An object whose name has a comma must therefore be
        // quoted.
        if (const size_t comma = text.find(','); comma != std::string::npos && text[0] != '"') {
            auto x = parse_number(text.substr(0, comma));
            auto y = parse_number(text.substr(comma + 1));
            if (!x || !y) return "expected X,Y in world units, got \"" + text + "\"";
            out.point = {static_cast<float>(*x), static_cast<float>(*y), 0};
            ++i_;
            return std::nullopt;
        }
        // Whether the selector is set is what later tells an object from a point, so it is filled
        // only on this path.
        out.selector.emplace();
        return selector(*out.selector);
    }

    std::optional<std::string> condition() {
        ConditionOrError c = read_condition(w_, i_);
        if (!c.condition) return c.error;
        cmd_.condition = std::move(c.condition);
        return std::nullopt;
    }

    std::optional<std::string> wait_until() {
        if (auto e = condition()) return e;
        return within();
    }

    std::optional<std::string> within() {
        // Optional: without the word, Command's default of 30 seconds stays.
        if (!next_is("within")) return std::nullopt;
        ++i_;
        return seconds("within", cmd_.within);
    }

    std::optional<std::string> drag() {
        if (auto e = selector(cmd_.subject)) return e;
        if (!next_is("to")) return "expected \"to\" after drag " + cmd_.subject.text;
        ++i_;
        if (auto e = target(cmd_.target)) return e;
        // Set before `over` is looked for, so a drag without it lasts half a second and not
        // Command's default of 0.
        cmd_.seconds = 0.5;
        if (!next_is("over")) return std::nullopt;
        ++i_;
        return seconds("over", cmd_.seconds);
    }

    std::optional<std::string> rub() {
        if (auto e = selector(cmd_.subject)) return e;
        if (!next_is("over")) return "expected \"over\" after rub " + cmd_.subject.text;
        ++i_;
        // Read with selector() and not target(), so X,Y is not taken as a point here; the driver
        // dereferences this selector without a test.
        cmd_.target.selector.emplace();
        if (auto e = selector(*cmd_.target.selector)) return e;
        // `for` and `until` exclude each other. In `rub a over b for 3 until ...` the word `until`
        // stays unread and read() reports it. With `until`, the 2 seconds set here remain.
        cmd_.seconds = 2;
        if (next_is("for")) {
            ++i_;
            if (auto e = seconds("for", cmd_.seconds)) return e;
        } else if (next_is("until")) {
            ++i_;
            if (auto e = condition()) return e;
        }
        return within();
    }

    // tap_each PREFIX of SELECTOR: the field's text names the objects, a character each.
    std::optional<std::string> tap_each() {
        if (i_ >= w_.size()) return "expected a name before \"of\" after tap_each";
        cmd_.prefix = w_[i_++].text;
        if (!next_is("of")) return "expected \"of\" after tap_each " + cmd_.prefix;
        ++i_;
        return selector(cmd_.subject);
    }

    std::optional<std::string> key() {
        // Both words give the same key code.
        if (next_is("escape") || next_is("back")) {
            cmd_.key_code = kKeyEscape;
            ++i_;
            return std::nullopt;
        }
        return "expected escape or back after key";
    }

    std::optional<std::string> path() {
        if (i_ >= w_.size()) return "expected a file name after screenshot";
        const std::string& text = w_[i_].text;
        if (text[0] == '"') {
            size_t pos = 0;
            auto q = read_quoted(text, pos);
            // The closing quote must end the word, so `"a"b` is refused, and so is an empty name.
            if (!q || pos != text.size() || q->empty()) return "expected a file name, got " + text;
            cmd_.path = *q;
        } else {
            cmd_.path = text;
        }
        ++i_;
        return std::nullopt;
    }

    const std::vector<Word>& w_;
    Command& cmd_;
    size_t i_ = 1;
};

}  // namespace

Scenario parse_scenario(std::istream& in) {
    Scenario out;
    std::string line;
    // Counts blank and comment lines too, so the numbers in messages match the file.
    for (int number = 1; std::getline(in, line); ++number) {
        WordsOrError words = split_words(line);
        if (words.error) {
            out.error = ScenarioError{number, *words.error};
            return out;
        }
        // A blank line, or one holding just a comment, gives no command.
        if (words.words.empty()) continue;
        Command cmd;
        cmd.line = number;
        if (auto e = LineReader(words.words, cmd).read()) {
            out.error = ScenarioError{number, *e};
            return out;
        }
        out.commands.push_back(std::move(cmd));
    }
    return out;
}

Scenario parse_scenario_text(const std::string& text) {
    std::istringstream in(text);
    return parse_scenario(in);
}

}  // namespace rt::automation
