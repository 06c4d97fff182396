#pragma once
// Turning named tween parameters into a request.
#include <string>
#include <vector>

#include "runtime/tween/tween.h"

namespace rt {

// Parameter names are matched without regard to case; numbers may be ints, doubles or floats.
// Each unknown name or unfitting value is described in `problems` and left out of the request.
//
//   x, y, z              target components
//   position, scale,     the whole target (the one that fits the kind)
//   rotation
//   time, speed, delay   seconds, units a second, seconds (speed wins over time)
//   easetype             name (any case), number 0..32, or an Ease
//   looptype             "none", "loop", "pingPong" (any case), or a LoopType
//   islocal              bool
//   oncomplete           method name
//   oncompletetarget     GameObject* (null: the tweened object)
//   oncompleteparams     int, float, double, string, GameObject* or Arg
TweenRequest read_tween_args(TweenKind kind, const TweenArgs& args,
                             std::vector<std::string>& problems);

}  // namespace rt
