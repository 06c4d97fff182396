// A picture file's claimed size is checked before any decoder sees it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/media/image_header.h"

namespace rt {
namespace {

// Checks that a picture's claimed size is judged from its first bytes alone. png_header builds
// just the start of a PNG, with no checksum or pixels, and the test compares whether
// image_size_problem returns a message with what each case expects.
std::string png_header(std::uint32_t w, std::uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The explicit length keeps the zero bytes, which would otherwise end the string. 0x0d is 13:
    // two 4-byte sides and the five bytes added last.
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
    return b + std::string("\x08\x06\0\0\0", 5);
}

TEST(ImageHeader, APngIsRefusedWhenItClaimsMoreThanTheLimits) {
    struct Case {
        const char* what;
        std::string bytes;
        bool refused;
    };
    // 8192 x 2048 and 4096 x 4096 both make 16777216 pixels and pass; 8192 x 4096 has allowed
    // sides but twice the pixels. Cutting at 20 bytes leaves the width without the height.
    const Case cases[] = {
        {"a small picture", png_header(64, 32), false},
        {"exactly the side", png_header(8192, 2048), false},
        {"exactly the pixels", png_header(4096, 4096), false},
        {"a side too long", png_header(8193, 1), true},
        {"too many pixels in all", png_header(8192, 4096), true},
        {"100000 square", png_header(100000, 100000), true},
        {"the largest a header holds", png_header(0xffffffffu, 0xffffffffu), true},
        {"no width", png_header(0, 10), true},
        {"cut off inside the header", png_header(64, 32).substr(0, 20), true},
        {"another first chunk", png_header(64, 32).replace(12, 4, "IDAT"), true},
        {"not a PNG at all", "GIF89a....", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = image_size_problem(c.bytes);
        EXPECT_EQ(!problem.empty(), c.refused) << problem;
    }
    EXPECT_NE(image_size_problem(png_header(100000, 100000)).find("claims 100000 x 100000"),
              std::string::npos);
}

}  // namespace
}  // namespace rt
