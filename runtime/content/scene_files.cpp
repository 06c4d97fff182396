/*
 * Connects the engine's scene requests to the scene files listed in the game settings. install
 * gives the engine a callback that runs build and stores the message of a ContentError in
 * failure_, where it stays until take_failure empties it.
 */
#include "runtime/content/scene_files.h"

#include <filesystem>

#include "runtime/content/content_error.h"
#include "runtime/content/scene_background.h"
#include "runtime/engine.h"

namespace rt {

TemplateVars settings_vars(const GameSettings& s) {
    return {{"game.app_identifier", s.app_identifier},
            {"game.window_title", s.window_title},
            {"game.store_web_url", s.store_web_url},
            {"game.store_identifier", s.store_identifier},
            {"game.ad_game_id_android", s.ad_game_id_android},
            {"game.ad_game_id_ios", s.ad_game_id_ios},
            {"game.privacy_link", s.privacy_link},
            {"game.font", s.font}};
}

// Members are initialised in the order the class declares them: settings_ must stay before
// source_, which reads it here, as the parameter has been moved from by then.
SceneFiles::SceneFiles(std::string assets_dir, GameSettings settings, std::string overlay_dir)
    : settings_(std::move(settings)),
      source_{std::move(assets_dir), settings_vars(settings_), std::move(overlay_dir)} {}

void SceneFiles::install(Engine& engine) {
    engine.set_scene_builder([this](Engine& e, int index) {
        try {
            build(e, index);
        } catch (const ContentError& err) {
            if (!failure_) failure_ = err.what();  // the first fault is the one to fix
        }
    });
}

void SceneFiles::build(Engine& engine, int index) const {
    // Negative indexes are stopped before the cast to size_t, which would make them huge.
    if (index < 0 || index >= scene_count())
        throw ContentError((std::filesystem::path(source_.assets_dir) / "game.json").string(), "",
                           "scenes", "no scene with build index " + std::to_string(index));
    load_scene_file(engine.scene(), source_, settings_.scenes[static_cast<std::size_t>(index)]);
}

std::optional<Color> SceneFiles::background_of(int index) const {
    if (index < 0 || index >= scene_count()) return std::nullopt;
    return scene_background(source_, settings_.scenes[static_cast<std::size_t>(index)]);
}

std::optional<std::string> SceneFiles::take_failure() {
    auto f = std::move(failure_);
    // Moving from an optional leaves it engaged, so without the reset failed() would stay true and
    // later failures would not be recorded.
    failure_.reset();
    return f;
}

}  // namespace rt
