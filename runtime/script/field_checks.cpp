/*
 * Implements the rules that ClassBuilder puts in front of a field's writer, and that the number
 * traits also use for the general limit. A rule throws FieldError for a value out of bounds but
 * lets JSON of another type pass, leaving that complaint to FieldTraits.
 */
#include "runtime/script/field_checks.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "runtime/script/brief.h"
#include "runtime/script/registry.h"

namespace rt {

namespace {
// Streaming keeps bounds short: 0.5 prints as 0.5, where std::to_string would give 0.500000.
std::string number_text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

void check_numbers_within(const nlohmann::json& j, double lo, double hi) {
    if (j.is_array()) {
        for (const auto& e : j) check_numbers_within(e, lo, hi);
        return;
    }
    if (!j.is_number()) return;  // the type's own check speaks about that
    const double v = j.get<double>();
    // Both bounds are allowed. The test is negated so that NaN, for which every comparison is
    // false, is refused too.
    if (!(v >= lo && v <= hi))
        throw FieldError("expected " + number_text(lo) + " to " + number_text(hi) + ", got " +
                         brief(j));
}

// The match is exact, including case. An empty word list refuses every text.
void check_one_of(const nlohmann::json& j, const std::vector<std::string>& words) {
    if (!j.is_string()) return;
    for (const std::string& w : words)
        if (j.get_ref<const std::string&>() == w) return;
    std::string list;
    for (const std::string& w : words) list += (list.empty() ? "" : ", ") + w;
    throw FieldError("expected one of " + list + ", got " + brief(j));
}

std::string asset_path_problem(const std::string& path) {
    if (path.empty()) return {};
    if (path.find('\0') != std::string::npos) return "a file name cannot hold a NUL byte";
    const std::filesystem::path p(path);
    bool escapes = p.is_absolute();
    // Whole path parts are compared and nothing is resolved: "a/../b" is refused although it would
    // stay inside, while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") escapes = true;
    return escapes ? "\"" + brief_text(path) + "\" must be a path inside the assets folder"
                   : std::string();
}

void check_asset_path(const nlohmann::json& j) {
    if (!j.is_string()) return;
    if (std::string why = asset_path_problem(j.get<std::string>()); !why.empty())
        throw FieldError(why);
}

void check_max_length(const nlohmann::json& j, std::size_t max_bytes) {
    // The limit counts bytes, so a text of two-byte UTF-8 characters reaches it at half as many
    // characters.
    if (j.is_string() && j.get_ref<const std::string&>().size() > max_bytes)
        throw FieldError("a text of at most " + std::to_string(max_bytes) + " bytes, got " +
                         std::to_string(j.get_ref<const std::string&>().size()));
}

}  // namespace rt
