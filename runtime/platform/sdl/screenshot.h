#pragma once
// Reading back what the renderer drew, and writing it as a PNG.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

namespace rt::sdl {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;  // rows top down
    Rgba at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The renderer's whole output as it is now; nullopt (with SDL's error) when it cannot be read.
std::optional<Image> read_pixels(SDL_Renderer* renderer);
// Writes the image as a PNG, whole or not at all; false with `error` set otherwise. A missing
// folder is an error, not made: the caller makes the folders it means.
bool save_png(const Image& image, const std::string& path, std::string& error);

}  // namespace rt::sdl
