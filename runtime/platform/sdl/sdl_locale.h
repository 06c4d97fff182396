#pragma once
// The device's preferred languages, best first ("de_AT", "en"), as the system (or, in the
// browser, navigator.languages) gives them; empty when it says nothing.
#include <string>
#include <vector>

namespace rt::sdl {

std::vector<std::string> preferred_locales();

}  // namespace rt::sdl
