/*
 * Holds the language list and matches a device's locales to it. Each locale is first brought to
 * the list's spelling, so that plain string comparison is enough.
 */
#include "shell/languages.h"

#include <cctype>

namespace game {

const std::vector<Language>& languages() {
    static const std::vector<Language> list = {
        {"en", "English"},
        {"es", "Español"},
        {"fr", "Français"},
        {"de", "Deutsch"},
        {"pt_BR", "Português (Brasil)"},
        {"it", "Italiano"},
        {"pl", "Polski"},
        {"tr", "Türkçe"},
    };
    return list;
}

namespace {
// "pt-br" and "PT_BR" alike become "pt_BR"; the language part is lower case, the region upper.
std::string normalised(const std::string& locale) {
    std::string out;
    bool region = false;
    for (char c : locale) {
        if (c == '.' || c == '@') break;  // "de_DE.UTF-8", "sr@latin"
        if (c == '-' || c == '_') {
            region = true;
            out += '_';
            continue;
        }
        // toupper and tolower are undefined for negative values, which a plain char may hold.
        const auto u = static_cast<unsigned char>(c);
        out += static_cast<char>(region ? std::toupper(u) : std::tolower(u));
    }
    return out;
}
}  // namespace

std::string language_for_locales(const std::vector<std::string>& locales) {
    for (const std::string& raw : locales) {
        const std::string locale = normalised(raw);
        // Without a '_' find gives npos, and substr then keeps the whole string.
        const std::string alone = locale.substr(0, locale.find('_'));
        for (const Language& l : languages())
            if (l.code == locale) return l.code;
        // "pt-PT" has become "pt_PT", which no entry equals, so "pt" picks "pt_BR". This runs
        // before the next locale is tried: "de_AT" ahead of "fr" gives German.
        for (const Language& l : languages())
            if (l.code.substr(0, l.code.find('_')) == alone) return l.code;
    }
    return "en";
}

}  // namespace game
