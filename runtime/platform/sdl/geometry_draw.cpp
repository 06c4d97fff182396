/*
 * Draws triangles, on SDL's software renderer by writing into the window surface itself and
 * otherwise through SDL_RenderGeometry. readable_texture and readable_copy make textures whose
 * pixels the direct way can read: streaming, untinted and blended. Each draw on the software
 * renderer tries draw_own, which checks target, scale, viewport and texture first and refuses
 * before it fills a triangle, so the fallback to SDL never draws the same triangles twice.
 */
#include "runtime/platform/sdl/geometry_draw.h"

#include "runtime/platform/sdl/triangle_fill.h"

namespace rt::sdl {

namespace {

bool is_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The texture's pixels, read where they are; false when the texture cannot be read so.
bool plain_texture(SDL_Texture* texture, PixelGrid& out) {
    Uint32 format = 0;
    int access = 0;
    if (SDL_QueryTexture(texture, &format, &access, &out.width, &out.height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || !layout_of(format, out.layout))
        return false;
    // These starting values fail the check below, so a query that fails also sends the texture to
    // SDL.
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &mode);
    // fill_triangles is given no tint, alpha or blend mode, so a texture with anything but plain
    // blending set must go SDL's way.
    if (r != 255 || g != 255 || b != 255 || a != 255 || mode != SDL_BLENDMODE_BLEND) return false;
    // On success the texture stays locked, since out.pixels is valid only until the unlock;
    // draw_own does that once the triangles are filled.
    return SDL_LockTexture(texture, nullptr, &out.pixels, &out.pitch) == 0;
}

}  // namespace

// The caller owns the texture, which is null when SDL cannot make one either; the surface stays
// the caller's. On the software renderer the pixels are converted into a streaming texture, and a
// failure on the way falls back to SDL's own conversion.
SDL_Texture* readable_texture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!is_software(renderer)) return SDL_CreateTextureFromSurface(renderer, surface);
    constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* t =
        SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        if (t) SDL_DestroyTexture(t);
        return SDL_CreateTextureFromSurface(renderer, surface);
    }
    const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    const int converted = SDL_ConvertPixels(surface->w, surface->h, surface->format->format,
                                            surface->pixels, surface->pitch, kFormat, pixels, pitch);
    if (locked) SDL_UnlockSurface(surface);
    SDL_UnlockTexture(t);
    if (converted != 0) {
        SDL_DestroyTexture(t);
        return SDL_CreateTextureFromSurface(renderer, surface);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Takes two textures because SDL can only render into a target texture and only lock a streaming
// one: the source is drawn into the scratch and read back into the copy. Null on failure, with the
// source's and the renderer's state put back either way.
TexturePtr readable_copy(SDL_Renderer* renderer, SDL_Texture* source) {
    constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
    int w = 0, h = 0;
    if (SDL_QueryTexture(source, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    TexturePtr copy(SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STREAMING, w, h));
    TexturePtr scratch(SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!copy || !scratch) return nullptr;
    // The source as it is, whatever tint and blending a draw left on it.
    Uint8 r, g, b, a;
    SDL_BlendMode mode;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_GetTextureBlendMode(source, &mode);
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    // Without blending the source's colour and alpha land unchanged, rather than mixed with what
    // the scratch holds.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    bool ok = SDL_SetRenderTarget(renderer, scratch.get()) == 0 &&
              SDL_RenderCopy(renderer, source, nullptr, nullptr) == 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (ok && SDL_LockTexture(copy.get(), nullptr, &pixels, &pitch) == 0) {
        ok = SDL_RenderReadPixels(renderer, nullptr, kFormat, pixels, pitch) == 0;
        SDL_UnlockTexture(copy.get());
    } else {
        ok = false;
    }
    // The target goes back before the clip, so that the clip is set on it and not on the scratch.
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(source, mode);
    if (!ok) return nullptr;
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    return copy;
}

GeometryDraw::GeometryDraw(SDL_Renderer* renderer)
    : renderer_(renderer), software_(is_software(renderer)) {}

void GeometryDraw::draw(SDL_Texture* texture, const SDL_Vertex* vertices, int vertex_count,
                        const int* indices, int index_count) {
    if (index_count <= 0 || vertex_count <= 0) return;
    if (software_ && draw_own(texture, vertices, vertex_count, indices, index_count)) {
        ++own_;
        return;
    }
    ++sdl_;
    SDL_RenderGeometry(renderer_, texture, vertices, vertex_count, indices, index_count);
}

bool GeometryDraw::draw_own(SDL_Texture* texture, const SDL_Vertex* vertices, int vertex_count,
                            const int* indices, int index_count) {
    // Only the window's own pixels, at one output pixel a unit, are drawn into here.
    if (SDL_GetRenderTarget(renderer_)) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    PixelGrid target;
    if (!screen || !layout_of(*screen->format, target.layout)) return false;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || view.w != screen->w ||
        view.h != screen->h)
        return false;
    // plain_texture locks the texture, so it comes after the other checks, and each return once it
    // has succeeded has to unlock it.
    PixelGrid source;
    if (texture && !plain_texture(texture, source)) return false;

    // What SDL has queued lands first, so the triangles go over it as they would in the queue.
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{0, 0, screen->w, screen->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    const bool must_lock = SDL_MUSTLOCK(screen);
    if (must_lock && SDL_LockSurface(screen) != 0) {
        if (texture) SDL_UnlockTexture(texture);
        return false;
    }
    // Read after the lock, as the pixel pointer of a surface that needs locking is valid only
    // while it is locked.
    target.pixels = screen->pixels;
    target.width = screen->w;
    target.height = screen->h;
    target.pitch = screen->pitch;
    fill_triangles(target, clip, texture ? &source : nullptr, vertices, vertex_count, indices,
                   index_count);
    if (must_lock) SDL_UnlockSurface(screen);
    if (texture) SDL_UnlockTexture(texture);
    return true;
}

}  // namespace rt::sdl
