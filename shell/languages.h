#pragma once
// The languages the game speaks. The store keeps a language as its place in this list, so the
// list only ever grows at the end; 0 means "as the device".
#include <string>
#include <vector>

namespace game {

struct Language {
    std::string code;  // as the catalogue file is named: assets/locale/CODE.po
    std::string name;  // in the language itself, as a parent looks for it in a list
};

const std::vector<Language>& languages();  // English first: the fallback

// The language for the device's preferred locales ("pt-BR", "de_AT", "fr"), best first: the
// first one the game speaks, matching the whole code first and then the language alone;
// English when none.
std::string language_for_locales(const std::vector<std::string>& locales);

}  // namespace game
