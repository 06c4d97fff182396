/*
 * Builds a bounded quotation in two steps: append collects text until it has passed max bytes,
 * then cut trims the excess and adds the dots. Text that ends up longer than max is therefore the
 * sign that something was left out.
 */
#include "runtime/script/brief.h"

namespace rt {

namespace {
using json = nlohmann::json;

// Stops as soon as the text is long enough, so neither a long nor a deep value is walked whole.
void append(const json& j, std::string& out, std::size_t max) {
    if (out.size() > max) return;
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // At least one byte is taken, since out.size() <= max here. With max 80 and an empty out,
        // a 200-byte text yields 81 bytes, 83 with quotes, so cut still sees an excess. A
        // character split by substr is replaced, where strict dumping would throw.
        out += json(s.substr(0, max + 1 - out.size()))
                   .dump(-1, ' ', false, json::error_handler_t::replace);
    } else if (j.is_array()) {
        out += '[';
        bool first = true;
        for (const json& e : j) {
            // The bracket may stay open: out is already past max, so cut will end the text with
            // dots.
            if (out.size() > max) return;
            if (!first) out += ',';
            first = false;
            append(e, out, max);
        }
        out += ']';
    } else if (j.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (out.size() > max) return;
            if (!first) out += ',';
            first = false;
            append(json(it.key()), out, max);
            out += ':';
            append(it.value(), out, max);
        }
        out += '}';
    } else {
        out += j.dump();
    }
}

// Never ends inside a UTF-8 sequence.
std::string cut(std::string s, std::size_t max) {
    if (s.size() <= max) return s;
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    s.resize(end);
    return s + "...";
}
}  // namespace

std::string brief(const json& value, std::size_t max) {
    std::string out;
    append(value, out, max);
    return cut(std::move(out), max);
}

// One byte beyond max is kept so that cut can tell a longer text from one that fits exactly.
std::string brief_text(const std::string& text, std::size_t max) {
    return cut(text.substr(0, max + 1), max);
}

}  // namespace rt
