#pragma once
// Shared materials by name. Renderers that name the same material share it, so a script that
// scrolls a background sets the offset once and every tiled renderer using it moves in step.
// The offset is the main texture's, in texture widths and heights (1 moves a whole tile).
// An empty name is no material: its offset is always zero and cannot be set.
#include <map>
#include <string>

#include "runtime/scene/math.h"

namespace rt {

struct Material {
    Vec2 offset;
};

class Materials {
public:
    static Materials& global();

    // The offset of a material; zero for one never set.
    Vec2 offset(const std::string& name) const;
    void set_offset(const std::string& name, Vec2 offset);
    // Forgets every material (tests, and a fresh start).
    void clear() { materials_.clear(); }

private:
    std::map<std::string, Material, std::less<>> materials_;
};

}  // namespace rt
