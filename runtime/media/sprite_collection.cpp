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
        // Ids follow the file's order, which the parsed object (sorted) forgets: the names are
        // noted as the parser meets them. Not an order-keeping object type: a second kind of
        // JSON value is a second copy of the whole parser in the browser's download.
        std::vector<std::string> order;
        const auto note_names = [&](int depth, nlohmann::json::parse_event_t event,
                                    nlohmann::json& parsed) {
            if (depth == 1 && event == nlohmann::json::parse_event_t::key)
                order.push_back(parsed.get<std::string>());
            return true;
        };
        const nlohmann::json j = nlohmann::json::parse(*text.text, note_names, false, true);
        if (j.is_object()) {
            c = std::make_unique<SpriteCollection>();
            for (const std::string& name : order) {
                // A name given twice keeps its first place and its last file, as before.
                if (c->id_of(name) >= 0) continue;
                const nlohmann::json& image = j.at(name);
                c->names.push_back(name);
                c->images.push_back(image.is_string() ? image.get<std::string>() : "");
            }
        }
    }
    if (!c) std::cerr << "tidyup: " << file << ": sprite collection is missing or broken\n";
    return (loaded_[file] = std::move(c)).get();
}

}  // namespace rt
