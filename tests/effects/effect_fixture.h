#pragma once
// One bare object in an empty scene, stepped at the headless 60 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/engine.h"
#include "runtime/script/registry.h"

namespace game::testing {

class EffectTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void frames(long n) {
        for (long i = 0; i < n; ++i) engine.step(kFrame);
    }
    void run(double seconds) { frames(std::lround(seconds * 60)); }

    // A field by name, private ones included, as the state dump reads it.
    static nlohmann::json field(const rt::Component& c, const std::string& name) {
        return rt::Registry::global().find(c.type_name())->field(name)->read(&c);
    }

    rt::Engine engine;
    rt::GameObject* o = engine.scene().create("effect");
};

}  // namespace game::testing
