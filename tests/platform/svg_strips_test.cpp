// SVG pictures rasterised in strips on several threads: the same picture as one call, and the
// one call itself wherever strips would not be safe.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include <SDL_image.h>

#include "runtime/content/file_text.h"
#include "runtime/platform/sdl/svg_backdrop_fill.h"
#include "runtime/platform/sdl/svg_columns.h"
#include "runtime/platform/sdl/svg_strips.h"

namespace rt::test {
namespace {

using sdl::SurfacePtr;

// Reads a sprite's source from the assets. An unreadable file is a recorded failure naming the
// image, but EXPECT_TRUE does not stop the test, so the caller goes on with an empty string.
std::string sprite_source(const std::string& image) {
    FileText file =
        read_file_text(std::string(TIDY_SOURCE_DIR) + "/assets/sprites/" + image, 32u << 10);
    EXPECT_TRUE(file.text) << image << ": " << file.error;
    return file.text.value_or("");
}

// The reference the strips are measured against. The stream reads source in place, so the text
// must stay alive until the close, and IMG_LoadSizedSVG_RW leaves its stream open, so it is closed
// here.
SurfacePtr one_call(const std::string& source, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
    if (!rw) return nullptr;
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return s;
}

// Rows are pitch bytes apart, which can be more than w * 4 when a row is padded, so a row is found
// through the pitch and not by its width.
const Uint8* row_of(const SDL_Surface& s, int y) {
    return static_cast<const Uint8*>(s.pixels) + y * s.pitch;
}

// How many colour and alpha bytes of two same-sized 32-bit surfaces differ by more than
// `tolerance`, and the largest difference.
struct Difference {
    long long channels_apart = 0;
    int largest = 0;
};

// Walks a's width and height and reads b at the same places, so both must have the same size and
// four bytes a pixel; callers compare size and format first. Padding at a row's end is left out.
Difference difference(const SDL_Surface& a, const SDL_Surface& b, int tolerance) {
    Difference d;
    for (int y = 0; y < a.h; ++y)
        for (int i = 0; i < a.w * 4; ++i) {
            const int apart = std::abs(row_of(a, y)[i] - row_of(b, y)[i]);
            d.largest = std::max(d.largest, apart);
            d.channels_apart += apart > tolerance;
        }
    return d;
}

// Two missing pictures are equal, one missing is not. Size and format are tested before the pixels
// because && stops at the first mismatch, which keeps difference from reading past the smaller
// surface.
bool identical(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b) return a == b;
    return a->w == b->w && a->h == b->h && a->format->format == b->format->format &&
           difference(*a, *b, 0).channels_apart == 0;
}

TEST(SvgStrips, TheGamesPicturesComeOutAsFromOneCall) {
    struct Case {
        const char* image;
        int width, height;
    };
    // The asked sizes are boxes as the sprite cache asks for them: some set the scale by their
    // height, some by their width (0 leaves a side free).
    const Case cases[] = {
        {"shell/consent_bg.svg", 1314, 728}, {"shell/consent_bg.svg", 1295, 0},
        {"shell/consent_bg.svg", 0, 0},      {"shell/menu_bg.svg", 1314, 728},
        {"shell/panel.svg", 728, 474},       {"shell/panel.svg", 820, 474},
        {"shell/title.svg", 728, 546},       {"shell/popup.svg", 728, 520},
        {"cafe/room.svg", 1314, 728},        {"minigame/playroom.svg", 1314, 728},
        {"stove/cooker.svg", 820, 728},      {"kitchen/cupboard.svg", 1000, 564},
    };
    for (const Case& c : cases) {
        const std::string source = sprite_source(c.image);
        const SurfacePtr whole = one_call(source, c.width, c.height);
        ASSERT_TRUE(whole) << c.image;
        for (int threads : {2, 3, 8, 15}) {
            SCOPED_TRACE(std::string(c.image) + " at " + std::to_string(c.width) + "x" +
                         std::to_string(c.height) + " on " + std::to_string(threads) + " threads");
            const SurfacePtr strips =
                sdl::rasterise_svg_in_strips(source, c.width, c.height, threads);
            // These assertions leave the test on a mismatch, before difference reads both surfaces
            // by the size of the first.
            ASSERT_TRUE(strips);
            ASSERT_EQ(strips->w, whole->w);
            ASSERT_EQ(strips->h, whole->h);
            ASSERT_EQ(strips->format->format, whole->format->format);
            // Rounding moves an edge that lies exactly on a subsample by a level or so, in a few
            // pixels; a strip out of place shows in thousands.
            const Difference d = difference(*whole, *strips, 2);
            const long long channels = 4LL * whole->w * whole->h;
            // At most one channel in ten thousand may be off. At 1314 by 728 there are 3,826,368
            // channels, so 382 pass and 383 fail; the product could reach about 38 billion, which
            // is why the counts are long long.
            EXPECT_LE(d.channels_apart * 10000, channels)
                << d.channels_apart << " channels more than 2 apart, the largest by " << d.largest;
        }
    }
}

// A picture large enough to be cut, with its root's attributes and its content to fill in.
std::string picture(const std::string& root, const std::string& content = "") {
    // The root text goes inside the opening tag and the content ahead of a rounded rectangle and
    // two stroked lines, so a case changes one thing and the rest of the picture stays the same.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">" + content +
           "<rect x=\"40\" y=\"30\" width=\"900\" height=\"500\" rx=\"60\" fill=\"#c3b3f5\" "
           "stroke=\"#3b3355\" stroke-width=\"9\"/><path d=\"M100 500 L480 60 L900 520\" "
           "fill=\"none\" stroke=\"#ff7b7b\" stroke-width=\"14\"/></svg>";
}

const std::string kPlainRoot = "width=\"1000\" height=\"600\" viewBox=\"0 0 1000 600\"";

TEST(SvgStrips, OnlyRootsThatCanBeCutSafelyAreCut) {
    struct Case {
        const char* what;
        std::string source;
        bool cut;
    };
    // A viewBox passes when it has the size's proportions: 1000 by 600 over 500 by 300 is a scale
    // of 2 both ways, wherever the box starts, while 1000 by 600 over 1000 by 500 is 1 across and
    // 1.2 down.
    const Case cases[] = {
        {"a plain root", picture(kPlainRoot), true},
        {"a declaration and a comment first",
         "<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n" + picture(kPlainRoot), true},
        {"the default placement spelt out",
         picture(kPlainRoot + " preserveAspectRatio=\"xMidYMid meet\""), true},
        {"a viewBox in other units",
         picture("width=\"1000\" height=\"600\" viewBox=\"-50 10 500 300\""), true},
        {"no viewBox", picture("width=\"1000\" height=\"600\""), false},
        {"a size in millimetres",
         picture("width=\"100mm\" height=\"60mm\" viewBox=\"0 0 1000 600\""), false},
        {"a size in percent", picture("width=\"100%\" height=\"100%\" viewBox=\"0 0 1000 600\""),
         false},
        {"a viewBox of other proportions",
         picture("width=\"1000\" height=\"600\" viewBox=\"0 0 1000 500\""), false},
        {"another placement", picture(kPlainRoot + " preserveAspectRatio=\"xMinYMin slice\""),
         false},
        {"a transform on the root", picture(kPlainRoot + " transform=\"scale(2)\""), false},
        {"a nested picture",
         picture(kPlainRoot,
                 "<svg x=\"10\" width=\"50\" height=\"50\"><rect width=\"9\" "
                 "height=\"9\"/></svg>"),
         false},
        {"content measured in percent", picture(kPlainRoot, "<rect width=\"50%\" height=\"9\"/>"),
         false},
        {"a gradient in user space left to its defaults",
         picture(kPlainRoot,
                 "<linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" "
                 "y1=\"0\" y2=\"600\"/>"),
         false},
        {"a doctype first", "<!DOCTYPE svg>" + picture(kPlainRoot), false},
        {"an unquoted attribute", picture("width=1000 height=\"600\" viewBox=\"0 0 1000 600\""),
         false},
        {"not an SVG", "hello, world", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl::SvgColumns::of(c.source).has_value(), c.cut) << c.what;
    // The decision matters for the game's own pictures too. If one were refused, a comparison with
    // the one call could still pass, since a refused picture comes from that call; this makes sure
    // they can be cut.
    for (const char* asset : {"shell/consent_bg.svg", "shell/panel.svg", "shell/title.svg",
                              "shell/clouds.svg", "cafe/room.svg"})
        EXPECT_TRUE(sdl::SvgColumns::of(sprite_source(asset))) << asset;
}

TEST(SvgStrips, WhatCannotBeCutIsTheOneCallsPicture) {
    struct Case {
        const char* what;
        std::string source;
        int width, height, threads;
        bool svg = true;  // else the one call would be null (and lose memory in SDL_image)
    };
    const std::string consent = sprite_source("shell/consent_bg.svg");
    const Case cases[] = {
        {"a root without a viewBox", picture("width=\"1000\" height=\"600\""), 1000, 600, 8},
        {"a placement that stretches",
         picture("width=\"1000\" height=\"600\" viewBox=\"0 0 500 600\" "
                 "preserveAspectRatio=\"none\""),
         1000, 600, 8},
        {"a small picture", consent, 400, 225, 8},
        {"one thread", consent, 1314, 728, 1},
        {"no threads", consent, 1314, 728, 0},
        {"a size too large to make", consent, INT_MAX, INT_MAX, 8},
        {"not an SVG", "hello, world", 1314, 728, 8, false},
        {"no text at all", "", 1314, 728, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The one picture made whole: with its backdrop painted by us where it has one.
        std::optional<SurfacePtr> over_backdrop =
            c.svg ? sdl::rasterise_over_backdrop(c.source, c.width, c.height) : std::nullopt;
        const SurfacePtr whole = over_backdrop ? std::move(*over_backdrop)
                                 : c.svg       ? one_call(c.source, c.width, c.height)
                                               : nullptr;
        const SurfacePtr strips =
            sdl::rasterise_svg_in_strips(c.source, c.width, c.height, c.threads);
        EXPECT_TRUE(identical(whole.get(), strips.get()));
    }
}

// A part of a picture, as the sprite cache makes a large backdrop's view: the same pixels as
// that region of the one call's picture, within the same rounding as whole strips (above).
TEST(SvgStrips, APartIsThatRegionOfTheWholePicture) {
    struct Case {
        const char* image;
        int width, height;
        SDL_Rect part;
    };
    const Case cases[] = {
        // The consent screen's backdrop as a 1280x720 window shows it, pieces reaching each of
        // its edges, and its own 2401x1440 (asked at 0 x 0) without its first column and row.
        {"shell/consent_bg.svg", 1728, 1036, {208, 142, 1313, 753}},
        {"shell/consent_bg.svg", 1728, 1036, {0, 0, 900, 400}},
        {"shell/consent_bg.svg", 1728, 1036, {1000, 600, 728, 436}},
        {"shell/consent_bg.svg", 0, 0, {300, 1, 2101, 1438}},
        // Scaled by its width, and a narrow piece one strip holds.
        {"shell/consent_bg.svg", 1295, 0, {100, 50, 1100, 600}},
        {"shell/menu_bg.svg", 1728, 1036, {5, 300, 40, 700}},
        {"cafe/room.svg", 1314, 728, {200, 10, 900, 700}},
    };
    for (const Case& c : cases) {
        const std::string source = sprite_source(c.image);
        const SurfacePtr whole = one_call(source, c.width, c.height);
        ASSERT_TRUE(whole) << c.image;
        ASSERT_LE(c.part.x + c.part.w, whole->w) << c.image;
        ASSERT_LE(c.part.y + c.part.h, whole->h) << c.image;
        SurfacePtr region(SDL_CreateRGBSurfaceWithFormat(0, c.part.w, c.part.h, 32,
                                                         whole->format->format));
        ASSERT_TRUE(region);
        SDL_SetSurfaceBlendMode(whole.get(), SDL_BLENDMODE_NONE);
        ASSERT_EQ(SDL_BlitSurface(whole.get(), &c.part, region.get(), nullptr), 0);
        for (int threads : {1, 2, 5}) {
            SCOPED_TRACE(std::string(c.image) + " part at " + std::to_string(c.part.x) + "," +
                         std::to_string(c.part.y) + " on " + std::to_string(threads) +
                         " threads");
            const SurfacePtr part =
                sdl::rasterise_svg_part(source, c.width, c.height, c.part, threads);
            ASSERT_TRUE(part);
            ASSERT_EQ(part->w, c.part.w);
            ASSERT_EQ(part->h, c.part.h);
            ASSERT_EQ(part->format->format, whole->format->format);
            const Difference d = difference(*region, *part, 2);
            const long long channels = 4LL * part->w * part->h;
            EXPECT_LE(d.channels_apart * 10000, channels)
                << d.channels_apart << " channels more than 2 apart, the largest by " << d.largest;
        }
    }
}

TEST(SvgStrips, APartIsMadeOnlyInsideAPictureThatCanBeCut) {
    struct Case {
        const char* what;
        std::string source;
        SDL_Rect part;
    };
    const std::string consent = sprite_source("shell/consent_bg.svg");
    const Case cases[] = {
        {"past the right edge", consent, {1000, 0, 729, 100}},
        {"past the bottom", consent, {0, 1000, 100, 37}},
        {"left of the picture", consent, {-1, 0, 100, 100}},
        {"empty", consent, {10, 10, 0, 10}},
        {"a root that cannot be cut", picture("width=\"1000\" height=\"600\""), {0, 0, 10, 10}},
        {"not an SVG", "hello, world", {0, 0, 10, 10}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(sdl::rasterise_svg_part(c.source, 1728, 1036, c.part, 4)) << c.what;
}

}  // namespace
}  // namespace rt::test
