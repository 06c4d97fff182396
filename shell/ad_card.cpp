/*
 * Closes the card through the house service when that is running the adverts, and otherwise
 * destroys its own object.
 */
#include "shell/ad_card.h"

#include "runtime/engine.h"
#include "shell/house_ad_service.h"

namespace game {

RT_REGISTER(AdCard) {
    c.method("close", &AdCard::close);
}

void AdCard::close() {
    if (auto* house = dynamic_cast<HouseAdService*>(&engine().services().ads()))
        house->close();
    else
        destroy(&object());
}

}  // namespace game
