#pragma once
// The image and font libraries opened on a thread of their own, as soon as the platform starts,
// when the disk cache shows they will be needed: loading them and their twenty-odd dependencies
// took 4 to 5 ms before the first picture could be rasterised. Opened here, that overlaps
// opening the window and loading the first scene. A start whose cache holds pictures (or the
// font's line distance) opens neither here: it may never need them.
#include <string>
#include <thread>

namespace rt::sdl {

// Defined with the libraries' stand-ins (lazy_libraries.cpp); safe from any thread, once.
void open_image_library();
void open_font_library();

// Whether the folder of kept pictures holds none: then the first screen's are all rasterised.
bool no_pictures_kept(const std::string& sprite_cache_dir);
// Whether the folder of kept texts lacks the font's line distance: then the font is opened.
bool no_line_distance_kept(const std::string& text_cache_dir);

class LibrariesAhead {
public:
    // Empty folders keep nothing between runs: nothing is opened ahead for them.
    LibrariesAhead(const std::string& sprite_cache_dir, const std::string& text_cache_dir);
    ~LibrariesAhead();
    LibrariesAhead(const LibrariesAhead&) = delete;
    LibrariesAhead& operator=(const LibrariesAhead&) = delete;

    bool opening_images() const { return images_; }
    bool opening_fonts() const { return fonts_; }

private:
    bool images_ = false, fonts_ = false;
    std::thread thread_;
};

}  // namespace rt::sdl
