/*
 * Checks a link before it reaches SDL_OpenURL, and works out where the store file lives. open()
 * asks allowed(), which first rejects bad characters, then accepts either an existing local
 * document or one of a few schemes. Failures are reported on stderr and not thrown.
 */
#include "runtime/platform/sdl/sdl_links.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string_view>

#include <SDL.h>

namespace rt::sdl {

namespace {

// "a%20b" becomes "a b"; a '%' without two hex digits after it, as in "50%", is kept as it stands.
std::string percent_decoded(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() &&
            std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            // Both digits were checked above, so stoi cannot throw here.
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A page we ship, such as the privacy policy: an existing document file, never a program.
bool is_local_document(const std::string& url) {
    constexpr std::string_view kFile = "file://";
    if (!url.starts_with(kFile)) return false;
    const std::filesystem::path path(percent_decoded(std::string_view(url).substr(kFile.size())));
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    static constexpr std::array<std::string_view, 5> kDocuments = {".html", ".htm", ".md", ".txt",
                                                                   ".pdf"};
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return path.is_absolute() && std::filesystem::is_regular_file(path, ec) &&
           std::find(kDocuments.begin(), kDocuments.end(), ext) != kDocuments.end();
}

}  // namespace

bool SdlLinkOpener::allowed(const std::string& url) {
    static constexpr std::array<std::string_view, 4> kSchemes = {"https://", "http://",
                                                                 "mailto:", "market://"};
    // Taken as unsigned, the bytes of UTF-8 letters are 0x80 or more and pass. A space in a file
    // link has to be written as %20.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7f; }))
        return false;  // spaces and control characters have no place in a link
    if (is_local_document(url)) return true;
    std::string lower(url.substr(0, 10));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view s) {
        return lower.starts_with(s) && url.size() > s.size();
    });
}

void SdlLinkOpener::open(const std::string& url) {
    if (!allowed(url)) {
        std::cerr << "tidyup: not opening \"" << url
                  << "\": not a web, mail or store link, nor a page of ours\n";
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0)
        std::cerr << "tidyup: cannot open " << url << ": " << SDL_GetError() << '\n';
}

std::string default_store_path() {
    char* dir = SDL_GetPrefPath("tidyup", "tidyup");
    if (!dir) {
        std::cerr << "tidyup: no folder for saved settings (" << SDL_GetError()
                  << "); they last until the game closes\n";
        return {};
    }
    // SDL ends the folder with a separator, so the name can follow directly. The text is copied
    // before SDL's own string is freed.
    std::string path = std::string(dir) + "prefs.txt";
    SDL_free(dir);
    return path;
}

}  // namespace rt::sdl
