#include "app/driver_choice.h"

namespace app {

std::unique_ptr<rt::Driver> make_driver(const Options&, rt::Engine&) {
    return nullptr;
}

}  // namespace app
