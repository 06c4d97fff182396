#pragma once
// A sprite collection: a named list of images, addressed by name or id (the index).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct SpriteCollection {
    std::vector<std::string> names;   // id -> name
    std::vector<std::string> images;  // id -> image path under assets/

    int id_of(const std::string& name) const;
};

// Collections by file, read once from assets/ (a JSON object of name -> image path, in order).
class SpriteCollections {
public:
    static SpriteCollections& global();
    void set_root(std::string assets_dir) { root_ = std::move(assets_dir); }
    // The collection, or nullptr when the file is missing or broken (reported once).
    const SpriteCollection* get(const std::string& file);

private:
    std::string root_;
    std::map<std::string, std::unique_ptr<SpriteCollection>> loaded_;
};

}  // namespace rt
