/*
 * Looks for the first camera straight in a scene file's JSON, without expanding templates or
 * building objects, and returns its background colour. The file is read, its top-level objects are
 * searched in order, and the colour found is converted and checked; an exception on the way
 * becomes null.
 */
#include "runtime/content/scene_background.h"

#include "runtime/content/asset_path.h"
#include "runtime/content/json_file.h"
#include "runtime/scene/camera.h"
#include "runtime/script/field_traits.h"

namespace rt {

namespace {

using nlohmann::json;

// The camera's colour as its own field reads it: the same defaults and the same range.
std::optional<Color> camera_colour(const json& component) {
    Color c = Camera{}.background;
    const auto it = component.find("background");
    if (it == component.end()) return c;
    try {
        FieldTraits<Color>::write(c, *it, FieldContext{});
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    for (float v : {c.r, c.g, c.b, c.a})
        if (!(v >= 0 && v <= 1)) return std::nullopt;
    return c;
}

std::optional<Color> first_camera(const json& objects) {
    if (!objects.is_array()) return std::nullopt;
    for (const json& object : objects) {
        if (!object.is_object()) continue;
        const auto components = object.find("components");
        if (components == object.end() || !components->is_array()) continue;
        // With json() as default, a missing or non-text type compares unequal instead of throwing.
        // The first camera decides even when its colour is unreadable; later ones are not tried.
        for (const json& c : *components)
            if (c.is_object() && c.value("type", json()) == "Camera") return camera_colour(c);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Color> scene_background(const SceneFileSource& source, const std::string& file) {
    try {
        const json scene = read_json_file(asset_path(source.assets_dir, source.overlay_dir, file));
        if (!scene.is_object()) return std::nullopt;
        const auto objects = scene.find("objects");
        return objects == scene.end() ? std::nullopt : first_camera(*objects);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace rt
