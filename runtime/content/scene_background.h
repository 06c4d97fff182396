#pragma once
// The colour a scene's window shows before any of its pictures is ready: the background of the
// first camera written among the scene file's own objects (not in its includes or templates, so
// that finding it reads one small file and builds nothing). The window can be cleared to it the
// moment it exists, so the first thing on the screen is already the scene's own colour.
#include <optional>
#include <string>

#include "runtime/content/scene_loader.h"
#include "runtime/scene/math.h"

namespace rt {

// Null when the file cannot be read or parsed, has no such camera, or its camera gives no
// readable colour: the window then starts as the camera would by default, and the scene's own
// load tells what is wrong with the file.
std::optional<Color> scene_background(const SceneFileSource& source, const std::string& file);

}  // namespace rt
