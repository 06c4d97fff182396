#pragma once
// What a picture file says of its own size, read from its first bytes before any decoder sees
// it: a PNG of a few bytes may claim to be 100,000 pixels square, and a decoder asks for all of
// that memory before it finds the file has no pixels at all.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

struct ImageLimits {
    int max_side = 8192;
    std::size_t max_pixels = std::size_t{16} << 20;
};

// Empty when the bytes may go to the decoder; else why not ("claims 100000 x 100000 pixels, more
// than 8192 a side or 16 million in all"). Only PNG says its size in a fixed place; other
// formats are left to the decoder.
std::string image_size_problem(std::string_view bytes, const ImageLimits& limits = {});

}  // namespace rt
