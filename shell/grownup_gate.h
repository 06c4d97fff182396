#pragma once
// The grown-up gate before anything that leaves the game or changes it for good: the panel
// "grownupgate" asks, in words, for three digits ("Tap the numbers seven, two, five") on a keypad
// of big buttons "gatekey0".."gatekey9". A child who cannot read yet does not hit three named
// digits in order by chance; a parent does it in a second. A wrong digit starts the code again,
// the third wrong try closes the panel, and every opening draws a new code. "gateclose" and the
// back key dismiss it.
#include <functional>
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
    rt::ObjectHandle prompt;                // a Text that asks for the digits in words
    std::vector<rt::ObjectHandle> entered;  // lit one by one as right digits come
    std::string code;                       // the digits asked, for scenarios to read
    int wrongTries = 0;                     // in this opening

    static constexpr int kDigits = 3;
    static constexpr int kTriesAllowed = 3;

    void on_enable() override;
    // The close button's tap.
    void close();
    // A keypad button's tap: its ObjectNumber is its digit plus one (0 would pass nothing).
    void key(int digit_plus_one);

    // Runs `then` once a grown-up has passed the gate of the running scene; at once when the
    // gate is switched off in the settings or the scene has none.
    static void ask(rt::Engine& engine, std::function<void()> then);
    static void open_link(rt::Engine& engine, const std::string& link);
    // The words that ask for a code, in the game's language.
    static std::string question(const std::string& digits);

private:
    void show(const std::string& question_text);
    void light(int count);

    std::function<void()> then_;
    std::string typed_;
};

// A control that leaves the game through the gate: its tap button calls `open`.
class GatedLink : public rt::Script {
    RT_COMPONENT(GatedLink)
public:
    std::string link;
    void open();
};

}  // namespace game
