#pragma once
// The toilet level: eight garbage items into the bin, foam sprayed on four spots and scrubbed off,
// two puddles wiped, three streaks polished, ten pumps of the plunger, and a new tissue roll.
#include <string>
#include <vector>

#include "interaction/room.h"

namespace game {

class Commmode : public Room {
    RT_COMPONENT(Commmode)
public:
    // items[1] leaves after the garbage step; its child 0 is the garbage hint.
    std::vector<rt::ObjectHandle> items;
    int tools_counter = 0;  // 0 garbage, 1 shampoo and brush, 2 wiper, 3 cloth and after
    std::vector<rt::ObjectHandle> respawns;
    std::string pmp_sprite1;              // the plunger standing, shown by pump
    std::string pmp_sprite2;              // the plunger pressed down, shown by pump2
    std::vector<std::string> my_tissues;  // the tissue pictures, by tissue number
    rt::ObjectHandle bar;
    rt::ObjectHandle tissuepointer;

    void start() override;
    bool RoomFlags::*flag() const override { return &RoomFlags::commode_scene; }

    void check_garbage(rt::GameObject* obj);
    void shampoomove();
    void shampoodrag();
    void Spray(rt::GameObject* other_obj);
    void Brushmove();
    void brushDg();
    void checkbrush(rt::GameObject* mybrush);
    void wipermove();
    void wiperdg();
    void check_wiper(rt::GameObject* mybrush);
    void cloth_move();
    void clothdg();
    void check_cloth(rt::GameObject* mybrush);
    void pumpmove();
    void pumpbtntrue();
    void pump();
    void pump2();
    void tissuebtn();
    void tissuebar();
    void selecttissue(int num);
    void backscale();
    void end();

    // The water levels after a pump tap (1..10): clean water grows, dirty water shrinks.
    struct WaterLevels {
        float clear;
        float dirty;
    };
    static WaterLevels water_after_tap(int tap);

    static constexpr int kGarbage = 8;
    static constexpr int kSprays = 4;
    static constexpr int kSpots = 4;
    static constexpr int kPuddles = 2;
    static constexpr int kCracks = 3;
    static constexpr int kPumpTaps = 10;

private:
    rt::ObjectHandle self() { return rt::ObjectHandle(&object()); }
    // The tool's controller and a squash-and-stretch, and the dirt of its step ready to touch.
    void make_tool_draggable(const std::string& tool, const std::string& dirt_tag);
    void send_away(const std::string& tool, rt::GameObject* held, const std::string& next);

    int counter = 0;
    int pump_counter = 0;
};

}  // namespace game
