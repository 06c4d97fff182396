// A scene's first frame: its new pictures loaded or rasterised side by side on worker threads,
// and made textures on the drawing thread as they come.
#include <algorithm>
#include <atomic>
#include <memory>
#include <system_error>

#include "runtime/platform/sdl/sprite_cache.h"
#include "runtime/platform/sdl/texture_ahead.h"
#include "runtime/platform/sdl/usable_cores.h"

namespace rt::sdl {

void SpriteCache::start_prefetch(const std::vector<Request>& requests) {
#ifndef __EMSCRIPTEN__
    to_prefetch_.clear();
    for (const Request& r : requests) {
        if (!r.sprite || r.sprite->empty()) continue;
        const std::string* image = r.sprite;
        if (r.collection && !r.collection->empty())
            if (!(image = collection_image(*r.sprite, *r.collection))) continue;
        // One made but too small a part for this draw is made whole by the draw itself.
        if (find_made(*image, r.width_px, r.height_px) != textures_.end() || !may_load(*image))
            continue;
        const KeyView key = key_for(*image, r.width_px, r.height_px);
        const SDL_Rect part = part_to_make(key, r.needed);
        auto listed = std::find_if(to_prefetch_.begin(), to_prefetch_.end(), [&](auto& p) {
            return p.key.path == key.path && p.key.width == key.width &&
                   p.key.height == key.height;
        });
        if (listed != to_prefetch_.end()) {
            // Two draws of one picture that show different pieces of it: all of it.
            const SDL_Rect& was = listed->part;
            if (was.x != part.x || was.y != part.y || was.w != part.w || was.h != part.h)
                listed->part = {};
            continue;
        }
        // The SVG text is read here: the workers share the cache's copy and never change it.
        const std::string* svg = is_svg(*image) ? svg_source(*image) : nullptr;
        if (is_svg(*image) && !svg) continue;  // told when the draw asks for it
        to_prefetch_.push_back({Key{*image, key.width, key.height}, svg, part});
    }
    // One picture is no better made on a worker than here.
    if (to_prefetch_.size() < 2) return;
    prefetched_.clear();
    prefetched_.resize(to_prefetch_.size());
    const std::size_t count = std::min<std::size_t>(
        to_prefetch_.size(), std::max(1u, usable_cores()));
    // The pictures' files are packed and written once all of them are made.
    if (writer_) writer_->hold();
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    ready_.clear();
    workers_done_ = 0;
    try {
        for (std::size_t i = 0; i < count; ++i)
            workers_.emplace_back([this, next] {
                for (std::size_t j; (j = (*next)++) < to_prefetch_.size();) {
                    const ToMake& m = to_prefetch_[j];
                    prefetched_[j] = load_picture(m.key, m.svg, m.part);
                    std::lock_guard<std::mutex> lock(ready_mutex_);
                    ready_.push_back(j);
                    ready_changed_.notify_one();
                }
                // SDL keeps this thread's error text; only its own threads free it on their own.
                SDL_TLSCleanup();
                std::lock_guard<std::mutex> lock(ready_mutex_);
                ++workers_done_;
                ready_changed_.notify_one();
            });
    } catch (const std::system_error&) {
        // Fewer workers, or none: the draws load what is left as usual.
    }
#else
    (void)requests;
#endif
}

void SpriteCache::finish_prefetch() {
    if (workers_.empty()) {
        if (writer_) writer_->release();
        return;
    }
    // Each picture becomes a texture the moment its worker has it, while the others still load:
    // textures are made on this thread only, and the largest picture is the last to be ready, so
    // the smaller ones' textures are made in its shadow. With nothing ready yet, the large
    // pictures' textures are made ahead, largest first.
    std::vector<std::size_t> ahead_order(to_prefetch_.size());
    for (std::size_t j = 0; j < ahead_order.size(); ++j) ahead_order[j] = j;
    auto pixels = [this](std::size_t j) {
        const ToMake& m = to_prefetch_[j];
        return m.part.w > 0 ? static_cast<long>(m.part.w) * m.part.h
                            : static_cast<long>(m.key.width) * m.key.height;
    };
    std::stable_sort(ahead_order.begin(), ahead_order.end(),
                     [&](std::size_t a, std::size_t b) { return pixels(a) > pixels(b); });
    std::vector<TexturePtr> ahead(to_prefetch_.size());
    std::vector<bool> kept(to_prefetch_.size());
    std::size_t next_ahead = 0;
    std::vector<std::size_t> batch;
    for (;;) {
        while (next_ahead < ahead_order.size() &&
               (kept[ahead_order[next_ahead]] || pixels(ahead_order[next_ahead]) < kMinPixelsAhead ||
                !to_prefetch_[ahead_order[next_ahead]].svg))
            ++next_ahead;
        {
            std::unique_lock<std::mutex> lock(ready_mutex_);
            const bool all_done = workers_done_ == workers_.size();
            if (ready_.empty() && !all_done && next_ahead == ahead_order.size())
                ready_changed_.wait(
                    lock, [&] { return !ready_.empty() || workers_done_ == workers_.size(); });
            batch.swap(ready_);
            if (batch.empty() && workers_done_ == workers_.size()) break;  // all made and kept
        }
        for (std::size_t j : batch) {
            keep(std::move(prefetched_[j]), std::move(ahead[j]));
            kept[j] = true;
            ++prefetched_count_;
        }
        if (batch.empty() && next_ahead < ahead_order.size()) {
            const std::size_t j = ahead_order[next_ahead++];
            const ToMake& m = to_prefetch_[j];
            ahead[j] = m.part.w > 0
                           ? texture_ahead_of_part(renderer_, m.part)
                           : texture_ahead_of_svg(renderer_, *m.svg, m.key.width, m.key.height);
        }
        batch.clear();
    }
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    if (writer_) writer_->release();
    prefetched_.clear();
    to_prefetch_.clear();
}

}  // namespace rt::sdl
