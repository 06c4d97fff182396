/*
 * Sorts each frame into unchanged, ambient or lively by comparing the pointer and the scene count
 * with those remembered from the call before, so it must be called once for every frame.
 */
#include "runtime/platform/sdl/frame_motion.h"

#include "runtime/engine.h"
#include "runtime/input/input.h"
#include "runtime/tween/tween_system.h"

namespace rt::sdl {

FrameChange FrameMotion::change(Engine& engine, bool pixels_changed, bool particles_live) {
    // Watched every frame, changed or not, so a move is seen on the frame it happens.
    const bool now_lively = lively(engine, particles_live);
    if (!pixels_changed) return FrameChange::None;
    return now_lively ? FrameChange::Lively : FrameChange::Ambient;
}

bool FrameMotion::lively(Engine& engine, bool particles_live) {
    const Input& in = engine.input();
    const bool moved = !(in.pointer_position() == pointer_);
    pointer_ = in.pointer_position();
    // scene_loads_ starts at the largest 64-bit value, so the first call reads as a new scene.
    const bool new_scene = engine.scene_loads() != scene_loads_;
    scene_loads_ = engine.scene_loads();
    return moved || new_scene || particles_live || in.pointer_held() || in.pointer_went_down() ||
           in.pointer_went_up() || !in.touches().empty() ||
           engine.tweens().moving_to_an_end() > 0;
}

}  // namespace rt::sdl
