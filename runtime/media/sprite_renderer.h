#pragma once
// Draws one sprite at its object's transform, centred on the object.
#include <string>

#include "runtime/scene/component.h"
#include "runtime/scene/math.h"
#include "runtime/script/class_builder.h"

namespace rt {

class SpriteRenderer : public Component {
    RT_COMPONENT(SpriteRenderer)
public:
    std::string sprite;      // image path under assets/, or a name in `collection`
    std::string collection;  // sprite collection file under assets/, empty for none
    Color color;             // alpha included; drawn clamped to 0..1
    // Drawn with at least this alpha whatever `color` says (a stain kept in sight while it still
    // counts as dirty); `color` keeps its own value for the code that reads it.
    float draw_floor = 0;
    int order = 0;    // drawing order: higher is drawn later, on top
    Vec2 size{1, 1};  // world units at scale 1
    // Tiling: the image repeats across `size` in `tile` world units, moved by the offset of
    // the shared material (every renderer naming the same material scrolls together).
    bool tiled = false;
    Vec2 tile{1, 1};
    std::string material;
    // Backdrop art (walls, floors, sky) is drawn over the camera's whole view; everything else
    // only inside the play area, so what waits beside the play area stays out of sight.
    bool backdrop = false;

    // Sprite ids of the collection (the id is the index of the name, -1 when unknown).
    int sprite_id() const;
    int sprite_id_of(const std::string& name) const;  // of any name in the collection
    void set_sprite_id(int id);
};

}  // namespace rt
