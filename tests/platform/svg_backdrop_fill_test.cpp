// A picture's backdrop painted by our own code: the same colours as the rasteriser's whole
// picture, and the rasteriser's own picture wherever the backdrop is not of the form painted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <SDL_image.h>

#include "runtime/content/file_text.h"
#include "runtime/platform/sdl/svg_backdrop_fill.h"
#include "runtime/platform/sdl/svg_columns.h"

namespace rt::test {
namespace {

using sdl::SurfacePtr;

SurfacePtr one_call(const std::string& source, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
    if (!rw) return nullptr;
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return s;
}

struct Difference {
    long long channels_apart = 0;  // by more than the tolerance
    int largest = 0;
};

Difference difference(const SDL_Surface& a, const SDL_Surface& b, int tolerance) {
    Difference d;
    for (int y = 0; y < a.h; ++y)
        for (int i = 0; i < a.w * 4; ++i) {
            const int apart = std::abs(static_cast<const Uint8*>(a.pixels)[y * a.pitch + i] -
                                       static_cast<const Uint8*>(b.pixels)[y * b.pitch + i]);
            d.largest = std::max(d.largest, apart);
            d.channels_apart += apart > tolerance;
        }
    return d;
}

const std::string kRoot =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\" "
    "viewBox=\"-50 -20 600 400\">";

std::string gradient(const std::string& coordinates, const std::string& stops) {
    return "<defs><linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" " + coordinates + ">" +
           stops + "</linearGradient></defs>";
}

const std::string kTwoStops =
    "<stop offset=\"0\" stop-color=\"#e6defc\"/><stop offset=\"1\" stop-color=\"#ff2050\"/>";
const std::string kCover = "x=\"-60\" y=\"-30\" width=\"620\" height=\"420\"";
// Shapes laid over the backdrop: half-transparent, with edges across many pixels.
const std::string kShapes =
    "<g fill=\"#ffffff\" fill-opacity=\"0.5\"><circle cx=\"120\" cy=\"140\" r=\"70\"/>"
    "<circle cx=\"530\" cy=\"360\" r=\"50\"/></g><path d=\"M10 300 L250 40 L500 330\" "
    "fill=\"none\" stroke=\"#3b3355\" stroke-width=\"9\" stroke-opacity=\"0.8\"/>";

struct Picture {
    const char* what;
    std::string source;
};

// Backdrops of the form painted, alone and with shapes over them.
std::vector<Picture> painted_backdrops() {
    const std::string vertical = gradient("x1=\"0\" y1=\"0\" x2=\"0\" y2=\"300\"", kTwoStops);
    std::vector<Picture> out = {
        {"flat", kRoot + "<rect " + kCover + " fill=\"#c3b3f5\"/>"},
        {"flat, short hex", kRoot + "<rect " + kCover + " fill=\"#3a7\"/>"},
        {"vertical gradient", kRoot + vertical + "<rect " + kCover + " fill=\"url(#g)\"/>"},
        {"upward gradient", kRoot + gradient("x1=\"5\" y1=\"350\" x2=\"5\" y2=\"-10\"", kTwoStops) +
                                "<rect " + kCover + " fill=\"url(#g)\"/>"},
        {"horizontal gradient", kRoot +
                                    gradient("x1=\"0\" y1=\"0\" x2=\"500\" y2=\"0\"", kTwoStops) +
                                    "<rect " + kCover + " fill=\"url(#g)\"/>"},
        {"stops inside", kRoot +
                             gradient("x1=\"0\" y1=\"-20\" x2=\"0\" y2=\"380\"",
                                      "<stop offset=\"0.2\" stop-color=\"#102030\"/>"
                                      "<stop offset=\"0.65\" stop-color=\"#506a80\"/>") +
                             "<rect " + kCover + " fill=\"url(#g)\"/>"},
        // Short of the right and bottom edges by part of a pixel, as the consent backdrop is.
        {"short of two edges", kRoot + vertical +
                                   "<rect x=\"-50\" y=\"-22\" width=\"599.3\" height=\"401.4\" "
                                   "fill=\"url(#g)\"/>"},
    };
    const std::size_t plain = out.size();
    for (std::size_t i = 0; i < plain; ++i) out.push_back({out[i].what, out[i].source + kShapes});
    for (Picture& p : out) p.source += "</svg>";
    return out;
}

TEST(SvgBackdropFill, PaintsTheRasterisersColours) {
    struct Size {
        int width, height;
    };
    // Its own size, scaled down by height, and scaled up by width to an odd size.
    const Size sizes[] = {{0, 0}, {700, 257}, {913, 0}};
    for (const Picture& p : painted_backdrops())
        for (const Size& size : sizes) {
            const bool with_shapes = p.source.find("<circle") != std::string::npos;
            SCOPED_TRACE(std::string(p.what) + (with_shapes ? " with shapes" : "") + " at " +
                         std::to_string(size.width) + "x" + std::to_string(size.height));
            const SurfacePtr whole = one_call(p.source, size.width, size.height);
            ASSERT_TRUE(whole);
            std::optional<SurfacePtr> painted =
                sdl::rasterise_over_backdrop(p.source, size.width, size.height);
            ASSERT_TRUE(painted) << "the backdrop was not painted";
            ASSERT_TRUE(*painted);
            const SDL_Surface& ours = **painted;
            ASSERT_EQ(ours.w, whole->w);
            ASSERT_EQ(ours.h, whole->h);
            ASSERT_EQ(ours.format->format, whole->format->format);
            const Difference d = difference(*whole, ours, 2);
            // The backdrop alone: every channel within 2 levels. Shapes over it: their edges are
            // blended by SDL rather than inside the rasteriser, which rounds otherwise by a
            // level or two, a few more along steep edges; a misplaced shape or a wrong colour
            // shows in thousands of channels.
            if (!with_shapes)
                EXPECT_EQ(d.channels_apart, 0) << "largest difference " << d.largest;
            else
                EXPECT_LE(d.channels_apart * 1000, 4LL * ours.w * ours.h)
                    << d.channels_apart << " channels more than 2 apart, the largest by "
                    << d.largest;
        }
}

// The consent screen's backdrop is made in bands of columns on several threads: each band,
// the one reaching the picture's right edge (which its rect falls short of) included, has its
// backdrop painted, within the rounding of shapes blended over it.
TEST(SvgBackdropFill, TheConsentBackdropsBandsArePainted) {
    FileText file = read_file_text(
        std::string(TIDY_SOURCE_DIR) + "/assets/sprites/shell/consent_bg.svg", 32u << 10);
    ASSERT_TRUE(file.text) << file.error;
    const std::optional<sdl::SvgColumns> picture = sdl::SvgColumns::of(*file.text);
    ASSERT_TRUE(picture);
    const std::optional<sdl::SvgRasterSize> size = picture->raster_size(1728, 1036, 16384);
    ASSERT_TRUE(size);
    for (int first : {0, 611, size->width - 200}) {
        SCOPED_TRACE("the band from column " + std::to_string(first));
        const auto band = picture->columns(*size, first, 200);
        ASSERT_TRUE(band);
        const SurfacePtr whole = one_call(band->source, band->ask_width, band->ask_height);
        ASSERT_TRUE(whole);
        std::optional<SurfacePtr> painted =
            sdl::rasterise_over_backdrop(band->source, band->ask_width, band->ask_height);
        ASSERT_TRUE(painted) << "the backdrop was not painted";
        ASSERT_TRUE(*painted);
        ASSERT_EQ((*painted)->w, whole->w);
        ASSERT_EQ((*painted)->h, whole->h);
        const Difference d = difference(*whole, **painted, 2);
        EXPECT_LE(d.channels_apart * 1000, 4LL * whole->w * whole->h)
            << d.channels_apart << " channels more than 2 apart, the largest by " << d.largest;
    }
}

TEST(SvgBackdropFill, LeavesOtherFirstElementsToTheRasteriser) {
    const std::string vertical = gradient("x1=\"0\" y1=\"0\" x2=\"0\" y2=\"300\"", kTwoStops);
    const Picture cases[] = {
        {"rounded corners", kRoot + "<rect " + kCover + " rx=\"20\" fill=\"#c3b3f5\"/>"},
        {"an opacity", kRoot + "<rect " + kCover + " fill=\"#c3b3f5\" fill-opacity=\"0.5\"/>"},
        {"a stroke", kRoot + "<rect " + kCover + " fill=\"#c3b3f5\" stroke=\"#000\"/>"},
        {"a named colour", kRoot + "<rect " + kCover + " fill=\"red\"/>"},
        {"a circle first", kRoot + kShapes + "<rect " + kCover + " fill=\"#c3b3f5\"/>"},
        {"a bounding-box gradient",
         kRoot + "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">" + kTwoStops +
             "</linearGradient></defs><rect " + kCover + " fill=\"url(#g)\"/>"},
        {"a slanted gradient", kRoot +
                                   gradient("x1=\"0\" y1=\"0\" x2=\"300\" y2=\"300\"", kTwoStops) +
                                   "<rect " + kCover + " fill=\"url(#g)\"/>"},
        {"three stops", kRoot +
                            gradient("x1=\"0\" y1=\"0\" x2=\"0\" y2=\"300\"",
                                     kTwoStops + "<stop offset=\"1\" stop-color=\"#000000\"/>") +
                            "<rect " + kCover + " fill=\"url(#g)\"/>"},
        {"a see-through stop",
         kRoot +
             gradient("x1=\"0\" y1=\"0\" x2=\"0\" y2=\"300\"",
                      "<stop offset=\"0\" stop-color=\"#e6defc\" stop-opacity=\"0.5\"/>"
                      "<stop offset=\"1\" stop-color=\"#ff2050\"/>") +
             "<rect " + kCover + " fill=\"url(#g)\"/>"},
        // 224 levels over 115 of the rasteriser's 256 gradient steps: ours would part from
        // its by up to four levels.
        {"a steep ramp", kRoot +
                             gradient("x1=\"0\" y1=\"-20\" x2=\"0\" y2=\"380\"",
                                      "<stop offset=\"0.2\" stop-color=\"#102030\"/>"
                                      "<stop offset=\"0.65\" stop-color=\"#f0e0d0\"/>") +
                             "<rect " + kCover + " fill=\"url(#g)\"/>"},
        {"a gradient of another name",
         kRoot + vertical + "<rect " + kCover + " fill=\"url(#h)\"/>"},
        {"a rect covering no whole pixel",
         kRoot + "<rect x=\"10.2\" y=\"10.2\" width=\"0.5\" height=\"300\" fill=\"#c3b3f5\"/>"},
        {"a placed root",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\" "
         "viewBox=\"-50 -20 600 400\" preserveAspectRatio=\"xMinYMin\"><rect " +
             kCover + " fill=\"#c3b3f5\"/>"},
    };
    for (const Picture& p : cases) {
        SCOPED_TRACE(p.what);
        EXPECT_FALSE(sdl::rasterise_over_backdrop(p.source + "</svg>", 0, 0));
    }
}

}  // namespace
}  // namespace rt::test
