/*
 * Keeps one process-wide catalogue and its language code, swapped together by use_catalogue, for
 * tr to look messages up in; an absent or empty entry gives the message back.
 */
#include "shell/translation.h"

namespace game {

namespace {
struct InUse {
    Catalogue catalogue;
    std::string language = "en";
};
InUse& in_use() {
    static InUse state;
    return state;
}
}  // namespace

void use_catalogue(Catalogue catalogue, std::string language) {
    in_use().catalogue = std::move(catalogue);
    in_use().language = std::move(language);
}

const std::string& current_language() {
    return in_use().language;
}

std::string tr(const std::string& message) {
    const Catalogue& c = in_use().catalogue;
    auto it = c.find(message);
    return it == c.end() || it->second.empty() ? message : it->second;
}

std::string fill(std::string text, const std::string& name, const std::string& value) {
    const std::string slot = "{" + name + "}";
    // Searching on from behind the inserted value ends the loop even when the value contains the
    // slot itself.
    for (std::size_t at = text.find(slot); at != std::string::npos;
         at = text.find(slot, at + value.size()))
        text.replace(at, slot.size(), value);
    return text;
}

}  // namespace game
