#pragma once
// The grown-up gate before anything that leaves the game: the panel "grownupgate" asks for its
// button "gatehold" to be held for two seconds while a ring of dots fills. A shorter press, or
// letting go early, does nothing; "gateclose" dismisses the panel. A small child does not hold
// still that long by chance; a parent does it without reading anything.
#include <string>
#include <vector>

#include "runtime/script/script.h"

namespace rt {
class Engine;
}

namespace game {

class GrownUpGate : public rt::Script {
    RT_COMPONENT(GrownUpGate)
public:
    rt::ObjectHandle hold;               // the button to hold
    std::vector<rt::ObjectHandle> ring;  // lit one by one as the hold goes on
    float holdSeconds = 2;

    void update() override;
    void on_enable() override;
    // The close button's tap.
    void close();

    // Opens the link once a grown-up has held the gate of the running scene; at once when the
    // gate is switched off in the settings or the scene has none.
    static void open_link(rt::Engine& engine, const std::string& link);

private:
    void ask(const std::string& link);
    void show_progress(float done);

    std::string link_;
    double held_since_ = -1;
};

// A control that leaves the game through the gate: its tap button calls `open`.
class GatedLink : public rt::Script {
    RT_COMPONENT(GatedLink)
public:
    std::string link;
    void open();
};

}  // namespace game
