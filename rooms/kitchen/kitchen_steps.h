#pragma once
// The kitchen's stages, by Kitchen.sceneario_counter, and how many successes end each.
namespace game::kitchen {

enum Stage : int { kGarbage = 0, kMaterials = 1, kFloor = 2, kItems = 3 };

constexpr int kGarbageCount = 9;
constexpr int kMaterialCount = 8;
constexpr int kDustCount = 5;
constexpr int kItemCount = 8;  // placed items collected under "checker"

// How strongly a dish's outline (its own picture) shows: before, while held, once placed.
constexpr float kFaintOutline = 0.3f;
constexpr float kHeldOutline = 0.5f;
constexpr float kPlacedOutline = 1.0f;

// What one wipe of the cloth takes off a floor dust spot's alpha.
constexpr float kDustStep = 0.01f;

}  // namespace game::kitchen
