#pragma once
// Loads a scene file into a scene, all or nothing. The whole file is read inside one batch, so no
// script wakes before every object, component and field is in place; on any fault everything the
// load created is destroyed before a script has run, and one ContentError says where.
#include <string>
#include <vector>

#include "runtime/content/template_vars.h"

namespace rt {

class GameObject;
class Scene;

struct SceneFileSource {
    std::string assets_dir;
    TemplateVars globals;     // substituted in every file, "{game.privacy_link}"
    std::string overlay_dir;  // searched first for every file, when set (content/asset_path.h)
};

// `file` is relative to the assets folder. Returns the root objects created. Throws ContentError.
// A failed load flushes the scene's pending removals to take its objects away: load between
// frames (as the engine's scene loads do), not from inside a script's update.
std::vector<GameObject*> load_scene_file(Scene& scene, const SceneFileSource& source,
                                         const std::string& file);

// An object by a path from `from`: "./a/b" and "../c" are relative to it, anything else is a path
// of names from the scene root. Null when there is none.
GameObject* resolve_object_path(Scene& scene, GameObject* from, const std::string& path);

}  // namespace rt
