#pragma once
// The parents' corner: the panel "parents", behind the grown-up gate. Music and sounds on or
// off, the play-time limit, the language, forgetting the finished rooms' stars (asked twice)
// and the privacy page. Each choice is stored and applied at once.
#include <string>

#include "runtime/script/script.h"

namespace rt {
class Engine;
}

namespace game {

class ParentsCorner : public rt::Script {
    RT_COMPONENT(ParentsCorner)
public:
    std::string privacyLink;  // the game's privacy page, ungated
    static constexpr float kChosenTint[3] = {0.55f, 0.88f, 0.69f};

    void on_enable() override;

    // The buttons' calls: for rows of choices the argument is the choice's place, from 1.
    void music(int choice);
    void sounds(int choice);
    void limit(int choice);
    void language();
    void forget();
    void forgetyes();
    void forgetno();
    void privacy();
    void close();

    // Opens the panel of the running scene (once the gate has been passed) over `back`, which
    // hides meanwhile and shows again when the panel closes; false when the scene has none.
    static bool open(rt::Engine& engine, rt::GameObject* back);

private:
    rt::ObjectHandle back_;
    void show_choices();
    void show_chosen(const std::string& button, bool chosen);
    void show_text(const std::string& object, const std::string& text);
    void set_shown(const std::string& object, bool on);
};

}  // namespace game
