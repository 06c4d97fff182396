#pragma once
// The oven level: a cake in the oven is decorated one category at a time (its sponge, its
// icing, its fruit, its candles), then two tools each clean two spots of the oven, rocking on
// each for three seconds before they come back to their shelf. Each tool counts its own
// returns; the fourth return of either ends the level.
#include <vector>

#include "interaction/room.h"
#include "runtime/tween/tween.h"

namespace game {

class Oven : public Room {
    RT_COMPONENT(Oven)
public:
    std::vector<rt::ObjectHandle> selections;  // the choice panels of categories 1..4 (0 unused)
    std::vector<rt::ObjectHandle> show;
    rt::ObjectHandle temp1;  // "mytool1" while it rocks, for stopani1
    rt::ObjectHandle temp2;  // "mytool2" while it rocks, for stopani2

    void start() override;

    void deco(int num);
    void First_fun(int num);
    void Second_fun(int num);
    void third_fun(int num);
    void Fourth_fun(int num);
    void tooldg();
    void back1(rt::GameObject* other);
    void back2(rt::GameObject* other);
    void stopani1();
    void stopani2();
    void tooldg1();
    void tooldg2();
    void end();

    static constexpr int kCategories = 4;
    static constexpr int kChoices = 4;
    static constexpr int kTools = 2;
    static constexpr int kReturns = 4;  // two spots for each tool
    static constexpr float kRockSeconds = 3;
    static constexpr float kToolRestScale = 0.5013396f;

private:
    struct Category;
    void choose(const Category& c, int num);
    void rock(rt::GameObject* tool, rt::ObjectHandle& temp, const char* stop);
    void send_back(rt::GameObject* tool, float x, float y, rt::Ease ease, const char* arrived);
    void count_return(int n, int& check);

    int counter = 0;
    int check1 = 0;
    int check2 = 0;
    int finalcounter = 0;
};

}  // namespace game
