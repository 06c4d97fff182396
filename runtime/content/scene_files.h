#pragma once
// The engine's scene builder for the game: build index -> scene file under the assets folder.
// A load that fails leaves the scene empty and records its message; the game loop checks it at
// the end of the frame (a builder runs inside the engine's frame, where nobody could catch it).
#include <optional>
#include <string>

#include "runtime/content/game_settings.h"
#include "runtime/content/scene_loader.h"
#include "runtime/scene/math.h"

namespace rt {

class Engine;

class SceneFiles {
public:
    // `overlay_dir`, when set, is searched first for every scene file and include.
    SceneFiles(std::string assets_dir, GameSettings settings, std::string overlay_dir = {});

    // Makes `engine` build its scenes from these files. This object must outlive the engine's
    // scene loads.
    void install(Engine& engine);
    // Builds scene `index` into the engine's (already cleared) scene. Throws ContentError.
    void build(Engine& engine, int index) const;

    int scene_count() const { return static_cast<int>(settings_.scenes.size()); }
    const GameSettings& settings() const { return settings_; }
    const SceneFileSource& source() const { return source_; }
    // The colour scene `index` starts its window with (content/scene_background.h); null when
    // it names none or there is no such scene.
    std::optional<Color> background_of(int index) const;

    // The message of a load that failed since the last take, if any.
    bool failed() const { return failure_.has_value(); }
    std::optional<std::string> take_failure();

private:
    GameSettings settings_;
    SceneFileSource source_;
    std::optional<std::string> failure_;
};

// The settings that scene files may name: "{game.privacy_link}", "{game.store_identifier}", ...
TemplateVars settings_vars(const GameSettings& s);

}  // namespace rt
