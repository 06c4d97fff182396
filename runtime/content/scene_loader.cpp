#include "runtime/content/scene_loader.h"

#include <sstream>

#include "runtime/content/builtin_components.h"
#include "runtime/content/content_error.h"
#include "runtime/content/scene_build.h"
#include "runtime/content/scene_expand.h"
#include "runtime/scene/camera.h"
#include "runtime/scene/scene.h"

namespace rt {

namespace {
// Closes the batch however the load ends, so the scene never stays stuck in one.
class BatchGuard {
public:
    explicit BatchGuard(Scene& s) : scene_(s) { scene_.begin_batch(); }
    ~BatchGuard() { scene_.end_batch(); }
    BatchGuard(const BatchGuard&) = delete;
    BatchGuard& operator=(const BatchGuard&) = delete;

private:
    Scene& scene_;
};

// The game draws through one camera; a second one in a file is a mistake that would otherwise
// go unnoticed, with whichever comes first winning.
void find_cameras(GameObject* o, std::vector<GameObject*>& out) {
    for (const auto& c : o->components())
        if (dynamic_cast<const Camera*>(c.get())) out.push_back(o);
    for (GameObject* child : o->children()) find_cameras(child, out);
}

void check_one_camera(const std::vector<GameObject*>& roots, const std::string& file) {
    std::vector<GameObject*> cameras;
    for (GameObject* root : roots) find_cameras(root, cameras);
    if (cameras.size() > 1)
        throw ContentError(
            file, cameras[1]->path(), "Camera",
            "a second camera (the first is at " + cameras[0]->path() + "); a scene has one");
}

GameObject* child_named(GameObject* o, const std::string& name) {
    for (GameObject* c : o->children())
        if (c->name() == name) return c;
    return nullptr;
}
}  // namespace

GameObject* resolve_object_path(Scene& scene, GameObject* from, const std::string& path) {
    const bool relative =
        path == "." || path == ".." || path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0;
    if (!relative) return path.empty() ? nullptr : scene.find_path(path);
    GameObject* at = from;
    std::stringstream parts(path);
    std::string part;
    while (at && std::getline(parts, part, '/')) {
        if (part.empty() || part == ".") continue;
        at = part == ".." ? at->parent() : child_named(at, part);
    }
    return at;
}

std::vector<GameObject*> load_scene_file(Scene& scene, const SceneFileSource& source,
                                         const std::string& file) {
    link_builtin_components();
    // Reading and expanding touches no scene: a bad file fails here with nothing to undo.
    SceneExpander expander(source.assets_dir, source.globals, source.overlay_dir);
    const std::vector<ObjectSpec> roots = expander.expand_scene(file);

    BatchGuard batch(scene);
    SceneBuild build(scene);
    // Inside the batch nothing has woken, so this takes the objects away without a callback.
    auto undo = [&] {
        for (GameObject* root : build.roots()) scene.destroy(root);
        scene.flush_removals();
    };
    try {
        for (const ObjectSpec& root : roots) build.create(root, nullptr);
        build.write_fields();
        check_one_camera(build.roots(), source.assets_dir + "/" + file);
    } catch (const ContentError&) {
        undo();
        throw;
    } catch (const std::exception& e) {
        undo();
        throw ContentError(source.assets_dir + "/" + file, "", "", e.what());
    }
    return build.roots();
}

}  // namespace rt
