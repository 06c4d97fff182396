/*
 * Keeps one process-wide table of texture offsets by material name, where reading never adds an
 * entry and the first write creates it.
 */
#include "runtime/media/materials.h"

namespace rt {

Materials& Materials::global() {
    static Materials materials;
    return materials;
}

Vec2 Materials::offset(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? Vec2{} : it->second.offset;
}

void Materials::set_offset(const std::string& name, Vec2 offset) {
    if (name.empty()) return;
    materials_[name].offset = offset;
}

}  // namespace rt
