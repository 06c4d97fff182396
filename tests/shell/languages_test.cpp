// Which language the device's locales call for.
#include <gtest/gtest.h>

#include "shell/languages.h"

namespace game {
namespace {

TEST(Languages, TheDevicesFirstSpokenLocaleChoosesWholeCodeFirstThenTheLanguage) {
    using L = std::vector<std::string>;
    const struct {
        L locales;
        const char* language;
    } cases[] = {
        {{"pt-BR", "en"}, "pt_BR"},
        {{"pt_PT"}, "pt_BR"},  // Portuguese of another country reads better than English
        {{"de_AT.UTF-8"}, "de"},
        {{"TR"}, "tr"},
        {{"ja", "fr-CA", "pl"}, "fr"},  // the first one the game speaks
        {{"ja", "zh"}, "en"},
        {{}, "en"},
        {{"", "-", "_x"}, "en"},
        {{"sr@latin", "it"}, "it"},
    };
    for (const auto& c : cases) {
        std::string all;
        for (const auto& l : c.locales) all += l + " ";
        EXPECT_EQ(language_for_locales(c.locales), c.language) << all;
    }
}

}  // namespace
}  // namespace game
