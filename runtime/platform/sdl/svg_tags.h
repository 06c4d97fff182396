#pragma once
// A strict reader of single XML start tags, for the few places that look inside an SVG file
// without parsing all of it. What it cannot follow exactly it does not read at all, so a caller
// that must be sure of a tag treats "no tag" as "not sure".
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace rt::sdl {

struct XmlAttribute {
    std::string_view name;
    std::string_view value;  // between the quotes, entities left as written
    std::size_t value_at;    // where the value starts in the text
};

struct XmlStartTag {
    std::string_view name;
    std::vector<XmlAttribute> attributes;  // in the order written, no name twice
    std::size_t end;                       // just past the closing '>'
};

// The start tag that opens at text[at] ('<'), or nothing when there is none or it reads oddly:
// an unquoted value, a name twice, no closing '>'.
std::optional<XmlStartTag> read_start_tag(std::string_view text, std::size_t at);

const XmlAttribute* find_attribute(const XmlStartTag& tag, std::string_view name);

std::string_view trimmed(std::string_view s);

// A plain decimal (sign, digits, one point; no exponent, no unit, at most 15 digits), the form
// every SVG reader parses alike; nothing for anything else.
std::optional<double> plain_number(std::string_view s);

// The four numbers of a viewBox (or any four-number list), as written.
std::optional<std::array<std::string_view, 4>> four_tokens(std::string_view s);

}  // namespace rt::sdl
