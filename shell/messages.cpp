/*
 * Copies the digit words and single messages into one list; new single constants must be added by
 * hand.
 */
#include "shell/messages.h"

namespace game::msg {

std::vector<std::string> in_code() {
    std::vector<std::string> all(std::begin(kDigitWords), std::end(kDigitWords));
    all.insert(all.end(), {kTapTheNumbers, kAsTheDevice, kMinutes});
    return all;
}

}  // namespace game::msg
