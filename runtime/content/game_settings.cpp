/*
 * Turns a JSON object into GameSettings by looking up each key in a table of setters, which check
 * a value before they store it. A field whose key is absent keeps its default. A setter does not
 * know its key, so it throws without one and game_settings_from_json() throws again with the key
 * added. The privacy link is resolved last, after the keys are applied.
 */
#include "runtime/content/game_settings.h"

#include <cctype>
#include <string_view>

#include <filesystem>
#include <functional>
#include <map>

#include "runtime/content/content_error.h"
#include "runtime/content/json_file.h"
#include "runtime/script/brief.h"

namespace rt {

namespace {
using json = nlohmann::json;
using Setter = std::function<void(GameSettings&, const json&, const std::string& file)>;

// The captured member pointer lets one checker serve every text field in the table. An empty
// string is accepted.
Setter text(std::string GameSettings::*member) {
    return [member](GameSettings& s, const json& v, const std::string& file) {
        if (!v.is_string()) throw ContentError(file, "", "", "expected a text, got " + brief(v));
        s.*member = v.get<std::string>();
    };
}

Setter flag(bool GameSettings::*member) {
    return [member](GameSettings& s, const json& v, const std::string& file) {
        if (!v.is_boolean())
            throw ContentError(file, "", "", "expected true or false, got " + v.dump());
        s.*member = v.get<bool>();
    };
}

Setter seconds(double GameSettings::*member) {
    return [member](GameSettings& s, const json& v, const std::string& file) {
        // Written as !(x > 0) so that a NaN is refused along with 0 and the negatives. Whole
        // numbers pass too: 5 is stored as 5.0.
        if (!v.is_number() || !(v.get<double>() > 0))
            throw ContentError(file, "", "",
                               "expected a number of seconds above 0, got " + v.dump());
        s.*member = v.get<double>();
    };
}

void set_cache_megabytes(GameSettings& s, const json& v, const std::string& file) {
    // The range is checked as long long, before the value is narrowed to int; 4294967297 would
    // otherwise wrap to 1 and pass. 32.0 is refused, being a float in JSON.
    if (!v.is_number_integer() || v.get<long long>() < 0 ||
        v.get<long long>() > GameSettings::kMaxCacheMegabytes)
        throw ContentError(file, "", "",
                           "expected a whole number of megabytes from 0 to " +
                               std::to_string(GameSettings::kMaxCacheMegabytes) + ", got " +
                               brief(v));
    s.cache_megabytes = v.get<int>();
}

// The list replaces the default scenes instead of adding to them, and keeps its order, because a
// scene is found by its index. An empty list or an empty name is refused.
void set_scenes(GameSettings& s, const json& v, const std::string& file) {
    if (!v.is_array() || v.empty())
        throw ContentError(file, "", "", "expected a list of scene files, got " + brief(v));
    std::vector<std::string> scenes;
    for (const json& e : v) {
        if (!e.is_string() || e.get<std::string>().empty())
            throw ContentError(file, "", "", "expected a scene file name, got " + brief(e));
        scenes.push_back(e.get<std::string>());
    }
    s.scenes = std::move(scenes);
}

// Built once, on the first call. A new field needs a row here, or its key is reported as an
// unknown setting.
const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = {
        {"app_identifier", text(&GameSettings::app_identifier)},
        {"window_title", text(&GameSettings::window_title)},
        {"store_web_url", text(&GameSettings::store_web_url)},
        {"store_identifier", text(&GameSettings::store_identifier)},
        {"ad_game_id_android", text(&GameSettings::ad_game_id_android)},
        {"ad_game_id_ios", text(&GameSettings::ad_game_id_ios)},
        {"privacy_link", text(&GameSettings::privacy_link)},
        {"font", text(&GameSettings::font)},
        {"scenes", set_scenes},
        {"grownup_gate", flag(&GameSettings::grownup_gate)},
        {"idle_hint", flag(&GameSettings::idle_hint)},
        {"idle_hint_seconds", seconds(&GameSettings::idle_hint_seconds)},
        {"cache_megabytes", set_cache_megabytes},
    };
    return table;
}
}  // namespace

std::string resolve_privacy_link(const std::string& link, const std::string& assets_dir) {
    if (link.empty() || link.find("://") != std::string::npos) return link;
    namespace fs = std::filesystem;
    fs::path p(link);
    if (p.is_relative()) p = fs::absolute(fs::path(assets_dir)).parent_path() / p;
    // Spaces and the like would break the link: they are written as %XX.
    std::string url = "file://";
    // Goes byte by byte, unsigned so that c >> 4 stays within kHex for bytes above 0x7F: a space
    // becomes %20, and a UTF-8 "é" becomes %C3%A9.
    for (unsigned char c : p.lexically_normal().string()) {
        if (std::isalnum(c) ||
            std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            url += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

GameSettings game_settings_from_json(const json& j, const std::string& file,
                                     const std::string& assets_dir) {
    if (!j.is_object()) throw ContentError(file, "", "", "expected a JSON object of settings");
    GameSettings s;
    for (const auto& [key, value] : j.items()) {
        auto it = setters().find(key);
        if (it == setters().end()) throw ContentError(file, "", key, "unknown setting");
        try {
            it->second(s, value, file);
        } catch (const ContentError& e) {
            throw ContentError(file, "", key, e.problem);
        }
    }
    // Done even when the file has no such key, because the default is itself a relative path.
    s.privacy_link = resolve_privacy_link(s.privacy_link, assets_dir);
    return s;
}

GameSettings load_game_settings(const std::string& assets_dir) {
    const std::string file = (std::filesystem::path(assets_dir) / "game.json").string();
    return game_settings_from_json(read_json_file(file), file, assets_dir);
}

}  // namespace rt
