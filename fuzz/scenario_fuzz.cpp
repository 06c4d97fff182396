// The scenario reader on any bytes: commands or one error with its line, nothing else.
#include <cstdint>
#include <string>

#include "runtime/automation/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const rt::automation::Scenario s = rt::automation::parse_scenario_text(text);
    if (s.error && s.error->line < 0) __builtin_trap();
    return 0;
}
