#pragma once
// Reading one JSON object of a recipe while knowing where it sits, so that every complaint names
// its place as a JSON pointer ("/notes/3/pitch").
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/media/synth/recipe.h"

namespace rt::synth::detail {

using json = nlohmann::json;

// Thrown while reading; caught at the top and turned into the message of the recipe's result.
struct RecipeError {
    std::string place;  // JSON pointer, empty for the whole file
    std::string message;
};

class Fields {
public:
    // Fails when `value` is not an object.
    Fields(const json& value, std::string place);

    // Names the keys this object may have; check_keys() then rejects any other (a typo).
    void allow(std::initializer_list<std::string_view> keys);
    void allow(std::span<const std::string_view> keys);
    void check_keys() const;

    const json* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    double number(std::string_view key, double fallback, double min, double max) const;
    bool boolean(std::string_view key, bool fallback) const;
    std::string text(std::string_view key) const;  // required
    // A pitch: a number of Hz or a note name.
    double pitch(std::string_view key) const;

    std::string place_of(std::string_view key) const;
    const std::string& place() const { return place_; }
    [[noreturn]] void fail(std::string_view key, std::string message) const;

private:
    const json& value_;
    std::string place_;
    std::vector<std::string_view> allowed_;
};

// The voice fields any of instruments, notes and tracks may carry.
inline constexpr std::array<std::string_view, 9> kVoiceKeys = {
    "wave", "attack", "decay", "sustain", "release", "volume", "pan", "lowpass", "partials"};

// `base` with the voice fields of `fields` laid over it.
Voice read_voice(const Fields& fields, Voice base);

}  // namespace rt::synth::detail
