#pragma once
// Sits on the house advert's card; its close button calls `close`.
#include "runtime/script/script.h"

namespace game {

class AdCard : public rt::Script {
    RT_COMPONENT(AdCard)
public:
    void close();
};

}  // namespace game
