#pragma once
// The menu scene: main panel, level selection, exit confirmation on the back key.
#include <string>

#include "runtime/script/script.h"

namespace game {

class UI : public rt::Script {
    RT_COMPONENT(UI)
public:
    rt::ObjectHandle menu;
    rt::ObjectHandle selection;
    // The level chosen last; kept across scene loads, read by the play scene when it starts.
    static int level;
    rt::ObjectHandle exitpoup;  // authored inactive: nothing hides it when the menu starts
    rt::ObjectHandle menuplay;  // the main panel's Play, hidden while the popup shows

    void start() override;
    void update() override;

    void play();
    void rateus();
    // The parents' corner, behind the grown-up gate.
    void parents();
    void myselect(int num);
    void home();
    void nobtn();
    void yesbtn();

    // The store's web page for this game (rateus).
    static std::string store_page(const std::string& store_web_url, const std::string& app_id);

private:
    static void set_active(const rt::ObjectHandle& o, bool on);
    // Opens or closes the exit popup, with the menu's Play out of sight while it shows.
    void show_exit_popup(bool on);
    // Whether a window point falls on the popup's picture.
    bool over_popup(rt::Vec2 screen);
    bool pressed_beside_ = false;
    // Closes the grown-up gate or the parents' corner when one shows; false when neither does.
    bool close_gate();
};

}  // namespace game
