#pragma once
// A short quotation of a value for a message: whatever the value's size, the text stays under
// about `max` bytes, so one huge bad value never makes a huge message.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

constexpr std::size_t kBriefBytes = 80;

std::string brief(const nlohmann::json& value, std::size_t max = kBriefBytes);
// The first bytes of a text, cut on a character boundary, with "..." when something was cut.
std::string brief_text(const std::string& text, std::size_t max = kBriefBytes);

}  // namespace rt
