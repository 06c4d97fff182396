#include "runtime/media/sprite_collection.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "runtime/content/file_text.h"
#include "runtime/content/json_limits.h"

namespace rt {

int SpriteCollection::id_of(const std::string& name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

SpriteCollections& SpriteCollections::global() {
    static SpriteCollections collections;
    return collections;
}

const SpriteCollection* SpriteCollections::get(const std::string& file) {
    if (file.empty()) return nullptr;
    auto it = loaded_.find(file);
    if (it != loaded_.end()) return it->second.get();
    std::unique_ptr<SpriteCollection> c;
    const FileText text = read_file_text(root_ + "/" + file, JsonLimits::kMaxFileBytes);
    if (text.text) {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(*text.text, nullptr, false, true);
        if (j.is_object()) {
            c = std::make_unique<SpriteCollection>();
            for (auto& [name, image] : j.items()) {
                c->names.push_back(name);
                c->images.push_back(image.is_string() ? image.get<std::string>() : "");
            }
        }
    }
    if (!c) std::cerr << "tidyup: " << file << ": sprite collection is missing or broken\n";
    return (loaded_[file] = std::move(c)).get();
}

}  // namespace rt
