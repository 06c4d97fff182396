// One physics step and the hand-out of its contacts: 150 turned colliders packed in a grid, each
// touching its neighbours (about 600 pairs), each object with a script that hears its contacts.
#include <benchmark/benchmark.h>

#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"
#include "runtime/script/script.h"

namespace {

constexpr int kColumns = 15;
constexpr int kRows = 10;

class ContactCount : public rt::Script {
    RT_COMPONENT(ContactCount)
public:
    long heard = 0;
    void on_contact_enter(rt::BoxCollider&) override { ++heard; }
    void on_contact_stay(rt::BoxCollider&) override { ++heard; }
};
RT_REGISTER(ContactCount) {}

void BM_PhysicsStep(benchmark::State& state) {
    rt::Engine engine;
    std::vector<ContactCount*> scripts;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            rt::GameObject* o = engine.scene().create("box");
            o->set_local_position({column * 0.6f, row * 0.6f, 0});
            o->set_local_euler({0, 0, static_cast<float>((row * kColumns + column) * 7 % 90)});
            o->add<rt::BoxCollider>();
            scripts.push_back(o->add<ContactCount>());
        }
    engine.physics_step();  // the first step's buffers grow; the steady ones are measured
    long before = 0;
    for (const ContactCount* s : scripts) before += s->heard;
    for (auto _ : state) engine.physics_step();
    long heard = -before;
    for (const ContactCount* s : scripts) heard += s->heard;
    state.counters["pairs"] =
        static_cast<double>(heard) / 2 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
