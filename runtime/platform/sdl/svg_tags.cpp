/*
 * Walks a piece of XML text by index, without copying or decoding it, and gives up with nullopt at
 * the first thing it does not expect. read_start_tag drives the scan: it takes the name, then
 * alternates between skipping spaces and letting read_attribute move the index past one attribute,
 * until it meets the closing bracket. The number and list helpers work on values taken out that
 * way. The names, values and tokens handed back are views into the caller's text, which must
 * outlive them.
 */
#include "runtime/platform/sdl/svg_tags.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rt::sdl {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// ASCII only: a name with any other byte stops there, and the tag is then refused.
bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '-' || c == '.';
}

std::size_t skip_spaces(std::string_view text, std::size_t at) {
    while (at < text.size() && is_space(text[at])) ++at;
    return at;
}

std::size_t name_end(std::string_view text, std::size_t at) {
    while (at < text.size() && is_name_char(text[at])) ++at;
    return at;
}

// Reads `name = "value"` at `at`; on success moves `at` past the closing quote.
std::optional<XmlAttribute> read_attribute(std::string_view text, std::size_t& at) {
    const std::size_t name_at = at, name_stop = name_end(text, at);
    if (name_stop == name_at) return std::nullopt;
    std::size_t i = skip_spaces(text, name_stop);
    if (i >= text.size() || text[i] != '=') return std::nullopt;
    i = skip_spaces(text, i + 1);
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return std::nullopt;
    // The closing quote must match the opening one, so a value in double quotes may hold single
    // ones.
    const std::size_t close = text.find(text[i], i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view value = text.substr(i + 1, close - i - 1);
    // XML allows no bare '<' in a value; finding one often means a lost quote let the value run
    // into the next tag.
    if (value.find('<') != std::string_view::npos) return std::nullopt;
    at = close + 1;
    return XmlAttribute{text.substr(name_at, name_stop - name_at), value, i + 1};
}

}  // namespace

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

// Plain decimals keep to what any SVG reader parses alike: no exponent, no unit.
std::optional<double> plain_number(std::string_view s) {
    s = trimmed(s);
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    std::int64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (char c : s) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            // Leading zeros count too. Fifteen digits stay below 2^53, so the conversion to double
            // is exact.
            if (++count > 15) return std::nullopt;
            digits = digits * 10 + (c - '0');
            decimals += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    // Refuses an empty string, a lone sign and a lone point.
    if (count == 0) return std::nullopt;
    // "-12.50" gives digits 1250 and decimals 2, so 12.5, negated on return.
    const double value = static_cast<double>(digits) / std::pow(10.0, decimals);
    return negative ? -value : value;
}

// Any run of spaces and commas is one gap, so "0,0 24, 24" gives four tokens. They are not checked
// to be numbers.
std::optional<std::array<std::string_view, 4>> four_tokens(std::string_view s) {
    std::array<std::string_view, 4> out;
    const auto is_gap = [](char c) { return is_space(c) || c == ','; };
    std::size_t at = 0;
    for (std::string_view& token : out) {
        while (at < s.size() && is_gap(s[at])) ++at;
        std::size_t stop = at;
        while (stop < s.size() && !is_gap(s[stop])) ++stop;
        if (stop == at) return std::nullopt;
        token = s.substr(at, stop - at);
        at = stop;
    }
    while (at < s.size() && is_gap(s[at])) ++at;
    if (at != s.size()) return std::nullopt;
    return out;
}

std::optional<XmlStartTag> read_start_tag(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != '<') return std::nullopt;
    XmlStartTag tag;
    const std::size_t name_stop = name_end(text, at + 1);
    // Closing tags, comments and declarations end here, as '/', '!' and '?' are not name
    // characters.
    if (name_stop == at + 1) return std::nullopt;
    tag.name = text.substr(at + 1, name_stop - at - 1);
    std::size_t i = name_stop;
    while (true) {
        const std::size_t gap = i;
        i = skip_spaces(text, i);
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '>') break;
        if (text[i] == '/') {
            if (i + 1 >= text.size() || text[i + 1] != '>') return std::nullopt;
            // Steps onto the '>' so that both endings leave the index there for tag.end.
            ++i;
            break;
        }
        if (i == gap) return std::nullopt;  // attributes are set apart by spaces
        std::optional<XmlAttribute> attribute = read_attribute(text, i);
        if (!attribute || find_attribute(tag, attribute->name)) return std::nullopt;
        tag.attributes.push_back(*attribute);
    }
    tag.end = i + 1;
    return tag;
}

// The pointer goes into the tag's own vector: it lasts only while the tag lives and its attributes
// are not changed.
const XmlAttribute* find_attribute(const XmlStartTag& tag, std::string_view name) {
    auto it = std::find_if(tag.attributes.begin(), tag.attributes.end(),
                           [&](const XmlAttribute& a) { return a.name == name; });
    return it == tag.attributes.end() ? nullptr : &*it;
}

}  // namespace rt::sdl
