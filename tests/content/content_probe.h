#pragma once
// A script used only by the content tests: fields of every kind (an enumeration among them), a
// private one, a class-wide one, and a count of awakes so a test can tell whether any script ran.
#include <string>
#include <vector>

#include "runtime/media/sprite_renderer.h"
#include "runtime/script/named_enum.h"
#include "runtime/script/script.h"

namespace rt_test {

enum class Light { Off = 0, Dim = 1, Bright = 2 };
constexpr rt::EnumNames<Light, 3> enum_names(Light) {
    return {{{Light::Off, "Off"}, {Light::Dim, "Dim"}, {Light::Bright, "Bright"}}};
}

class ContentProbe : public rt::Script {
    RT_COMPONENT(ContentProbe)
public:
    int count = 0;
    float speed = 1;
    std::string label;
    rt::ObjectHandle target;
    std::vector<rt::ObjectHandle> targets;
    rt::Handle<rt::SpriteRenderer> sprite;
    Light light = Light::Off;

    static int awakes;
    static int shared;

    void awake() override { ++awakes; }
    void set_secret(int v) { secret_ = v; }

private:
    int secret_ = 7;
};

std::string fixture(const std::string& relative);

}  // namespace rt_test
