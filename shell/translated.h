#pragma once
// Marks a Text for grown-ups: it shows its message in the game's language, and again in the new
// one when a parent changes the language. The message is the English text as the scene wrote it.
#include <string>

#include "runtime/script/script.h"

namespace rt {
class Engine;
}

namespace game {

class Translated : public rt::Script {
    RT_COMPONENT(Translated)
public:
    std::string message;  // empty: the Text's own text, read once as the scene made it

    void awake() override;
    void show();
    // The English message, which the catalogues translate.
    const std::string& english();

    // Every marked text of the running scene, after the language changed.
    static void show_all(rt::Engine& engine);
};

}  // namespace game
