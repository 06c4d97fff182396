#pragma once
// The messages that code puts on screen (the scenes' own texts are marked with a Translated
// component where they stand). Every message here and in the scenes has an entry in each
// catalogue under assets/locale/, and the catalogues have nothing else: a test checks both.
#include <string>
#include <vector>

namespace game::msg {

inline constexpr const char* kDigitWords[] = {"zero", "one", "two",   "three", "four",
                                              "five", "six", "seven", "eight", "nine"};
inline constexpr const char* kTapTheNumbers = "Tap the numbers {digits}";
inline constexpr const char* kAsTheDevice = "As the device";
inline constexpr const char* kMinutes = "{minutes} min";

// Every message above, for the catalogues' test.
std::vector<std::string> in_code();

}  // namespace game::msg
