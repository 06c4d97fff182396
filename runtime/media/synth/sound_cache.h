#pragma once
// Rendered sounds kept between runs, so a start does not wait for the synthesiser: one file per
// sound in a folder of the user's cache, named after the sound and a hash of its recipe's text.
// A changed recipe (or a synthesiser that renders differently) has a new key, so a stale file is
// never used. Files are written whole under a temporary name and then renamed, and every read is
// checked (size, key, checksum), so a corrupt or half-written file reads as missing and the
// sound is rendered again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::synth {

class SoundCache {
public:
    // An empty folder keeps nothing.
    explicit SoundCache(std::string dir) : dir_(std::move(dir)) {}

    // The key of a recipe: its text and the synthesiser's version.
    static std::uint64_t key_of(std::string_view recipe_text);

    // The cached bytes of `name` made from the recipe with that key, or nothing.
    std::optional<std::vector<std::uint8_t>> read(const std::string& name, std::uint64_t key) const;
    // Stores them, replacing what earlier recipes of that name left; false when it cannot.
    bool write(const std::string& name, std::uint64_t key,
               const std::vector<std::uint8_t>& bytes) const;

    const std::string& dir() const { return dir_; }
    std::string path_of(const std::string& name, std::uint64_t key) const;

private:
    std::string dir_;
};

}  // namespace rt::synth
