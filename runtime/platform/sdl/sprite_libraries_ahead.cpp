#include "runtime/platform/sdl/sprite_libraries_ahead.h"

#include <dirent.h>

#include <cstring>
#include <system_error>

#include <SDL.h>

namespace rt::sdl {

namespace {

// Whether the folder holds a file whose name begins with `prefix` (any file for an empty one);
// a folder that is not there holds none.
bool holds_file(const std::string& dir, const char* prefix) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return false;
    bool found = false;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.') continue;  // ".", "..", and files being written
        if (std::strncmp(e->d_name, prefix, std::strlen(prefix)) == 0) {
            found = true;
            break;
        }
    }
    ::closedir(d);
    return found;
}

}  // namespace

bool no_pictures_kept(const std::string& sprite_cache_dir) {
    return !sprite_cache_dir.empty() && !holds_file(sprite_cache_dir, "");
}

bool no_line_distance_kept(const std::string& text_cache_dir) {
    return !text_cache_dir.empty() && !holds_file(text_cache_dir, "font-line-distance-");
}

#ifndef __EMSCRIPTEN__
LibrariesAhead::LibrariesAhead(const std::string& sprite_cache_dir,
                               const std::string& text_cache_dir)
    : images_(no_pictures_kept(sprite_cache_dir)), fonts_(no_line_distance_kept(text_cache_dir)) {
    if (!images_ && !fonts_) return;
    try {
        thread_ = std::thread([images = images_, fonts = fonts_] {
            // The fonts first: the first screen's texts need the font library before its
            // pictures need theirs, the pictures' workers starting with reading the cache.
            if (fonts) open_font_library();
            if (images) open_image_library();
            SDL_TLSCleanup();
        });
    } catch (const std::system_error&) {
        // Opened by the first picture or text that needs them, as without a cache.
    }
}

LibrariesAhead::~LibrariesAhead() {
    if (thread_.joinable()) thread_.join();
}
#else
// The browser links both libraries into the program.
LibrariesAhead::LibrariesAhead(const std::string&, const std::string&) {}
LibrariesAhead::~LibrariesAhead() = default;
#endif

}  // namespace rt::sdl
