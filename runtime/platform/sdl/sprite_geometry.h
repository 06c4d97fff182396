#pragma once
// Where a world-space rectangle lands on the screen: the pure maths between an object's world
// matrix and the renderer's calls, kept apart so it can be tested without a window.
#include <array>
#include <vector>

#include "runtime/scene/math.h"

namespace rt {
class Camera;
}

namespace rt::sdl {

// Maps world points to output pixels through a camera and the output size.
struct ScreenMapping {
    Vec2 centre;  // output pixel of the camera's position
    Vec2 camera;  // world x, y of the camera
    float pixels_per_unit = 1;

    static ScreenMapping from(const Camera& camera, Vec2 output);
    Vec2 to_screen(const Vec3& world) const {
        return {centre.x + (world.x - camera.x) * pixels_per_unit,
                centre.y - (world.y - camera.y) * pixels_per_unit};
    }
};

// A rectangle of `size` world units centred on an object, as SDL_RenderCopyEx wants it.
struct ScreenBox {
    Vec2 centre;      // output pixels
    float width = 0;  // output pixels, never negative
    float height = 0;
    float angle = 0;      // degrees clockwise on the screen
    bool flip_x = false;  // mirrored (an odd number of negative scales)
};

// `local_centre` moves the rectangle off the object's origin, in the object's own units.
ScreenBox screen_box(const Affine& world, Vec2 size, const ScreenMapping& map,
                     Vec2 local_centre = {});

// The four corners of a local rectangle [x0,x1]x[y0,y1] (object units) on the screen, in the
// order bottom-left, bottom-right, top-right, top-left.
std::array<Vec2, 4> screen_corners(const Affine& world, const ScreenMapping& map, float x0,
                                   float y0, float x1, float y1);

// Whole output pixels: columns [x, x + w), rows [y, y + h).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The pixels a rectangle with these edges (output pixels, top < bottom) covers: those whose
// centres lie inside it. Two rectangles that share an edge share it here too, so the pieces of
// one picture meet with neither a gap nor an overlap; cutting the corner and the size to whole
// pixels each, as a plain copy does, can leave a column or row between them.
PixelRect covered_pixels(float left, float top, float right, float bottom);

// One piece of a tiled rectangle: its local rectangle and the part of the image it shows.
struct TilePiece {
    float x0, y0, x1, y1;  // object units, y up
    float u0, v0, u1, v1;  // texture coordinates, 0..1, v down
};

// Cuts a rectangle of `size` centred on the origin into pieces, each inside one repeat of an
// image `tile` units wide and tall, with the image moved by `offset` (in tiles). A positive
// offset slides the picture towards -x and -y, as a texture offset does.
// `out` is cleared and refilled, so a caller that keeps it allocates nothing frame to frame.
void tile_pieces(Vec2 size, Vec2 tile, Vec2 offset, std::vector<TilePiece>& out);

}  // namespace rt::sdl
