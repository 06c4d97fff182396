/*
 * Registers the recording methods of TweenProbe by name, so that a tween's on_complete string can
 * reach them.
 */
#include "tests/tween/tween_probe.h"

namespace rt::tween_test {

RT_REGISTER(TweenProbe) {
    c.method("done", &TweenProbe::done);
    c.method("done_int", &TweenProbe::done_int);
    c.method("done_float", &TweenProbe::done_float);
    c.method("done_text", &TweenProbe::done_text);
    c.method("done_object", &TweenProbe::done_object);
}

}  // namespace rt::tween_test
