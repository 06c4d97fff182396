/*
 * Turns the stored choice into a language code, the code into a file path, and the file's entries
 * into the catalogue handed to use_catalogue. A change of choice must store first, load second and
 * refresh the Translated texts last, since the load reads the choice back from the store. A file
 * that fails to read or parse ends with an empty catalogue under "en".
 */
#include "shell/language_choice.h"

#include "runtime/content/file_text.h"
#include "runtime/content/po_file.h"
#include "runtime/engine.h"
#include "shell/family_settings.h"
#include "shell/languages.h"
#include "shell/translated.h"
#include "shell/translation.h"

namespace game {

namespace {
constexpr std::size_t kMaxCatalogueBytes = 1u << 20;

std::string language_code(rt::Engine& engine) {
    const int place = chosen_language_place(engine);
    if (place > 0) return languages()[static_cast<std::size_t>(place - 1)].code;
    return language_for_locales(engine.services().run().locales);
}
}  // namespace

std::string catalogue_path(const std::string& assets_dir, const std::string& code) {
    return assets_dir + "/locale/" + code + ".po";
}

int chosen_language_place(rt::Engine& engine) {
    const int place = engine.services().store().get(kLanguageKey);
    // A stored number outside the list counts as 0, which lets language_code index with place - 1
    // unchecked.
    return place >= 0 && place <= static_cast<int>(languages().size()) ? place : 0;
}

void choose_language_place(rt::Engine& engine, int place) {
    engine.services().store_int(engine.events(), kLanguageKey, place);
    apply_language(engine);
    Translated::show_all(engine);
}

void apply_language(rt::Engine& engine) {
    const std::string code = language_code(engine);
    const std::string path = catalogue_path(engine.services().run().assets_dir, code);
    const rt::FileText file = rt::read_file_text(path, kMaxCatalogueBytes);
    // From here on, an empty `problem` is the only sign of success.
    std::string problem = file.text ? "" : path + ": " + file.error;
    Catalogue catalogue;
    if (file.text) {
        const rt::PoFile po = rt::parse_po(*file.text, path);
        problem = po.error;
        // Fuzzy entries and those with a context are left out; of two with the same id, the later
        // wins.
        for (const rt::PoEntry& e : po.entries)
            if (!e.fuzzy && e.context.empty()) catalogue[e.id] = e.str;
    }
    if (!problem.empty()) {
        engine.warnings().once("catalogue " + code, problem + " (the game speaks English)");
        use_catalogue({}, "en");
        engine.events().record("call", "language", "en");
        return;
    }
    use_catalogue(std::move(catalogue), code);
    engine.events().record("call", "language", code);  // which one was chosen, for the tests
}

}  // namespace game
