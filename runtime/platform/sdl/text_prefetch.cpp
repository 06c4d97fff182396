// A scene's first frame: its new texts made on a thread of their own while the pictures are
// made on theirs, rather than one after another on the drawing thread after them. Opening the
// font library and the font and laying out four texts took as long as all the pictures.
#include <system_error>

#include "runtime/platform/sdl/text_renderer.h"

namespace rt::sdl {

void TextRenderer::start_prefetch(std::vector<Request> requests) {
#ifndef __EMSCRIPTEN__
    finish_prefetch();
    if (requests.empty()) return;
    on_prefetcher_ = true;
    try {
        prefetcher_ = std::thread([this, requests = std::move(requests)] {
            for (const Request& r : requests) {
                std::optional<Key> key = key_of(*r.text, r.line_px, r.wrap_px, r.align);
                if (!key || textures_.count(*key)) continue;
                bool listed = false;
                for (const auto& made : prefetched_)
                    listed = listed ||
                             (!KeyLess()(made.first, *key) && !KeyLess()(*key, made.first));
                if (listed) continue;
                SurfacePtr s = cached_render(key->text, key->points, key->wrap, key->align);
                if (s) prefetched_.emplace_back(std::move(*key), std::move(s));
            }
            // SDL keeps this thread's error text; only its own threads free it on their own.
            SDL_TLSCleanup();
        });
    } catch (const std::system_error&) {
        on_prefetcher_ = false;  // the draws make them instead
    }
#else
    (void)requests;
#endif
}

void TextRenderer::finish_prefetch() {
    if (!prefetcher_.joinable()) return;
    prefetcher_.join();
    on_prefetcher_ = false;
    for (auto& [key, picture] : prefetched_)
        if (!textures_.count(key) && keep(key, std::move(picture)) != textures_.end())
            ++prefetched_count_;
    prefetched_.clear();
    for (const auto& [key, message] : told_later_) report_.once(key, message);
    told_later_.clear();
}

}  // namespace rt::sdl
