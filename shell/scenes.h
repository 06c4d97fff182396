#pragma once
// The build order of the game's scenes: what every scene load and the start-up use.
namespace game {

constexpr int kConsentScene = 0;
constexpr int kMenuScene = 1;
constexpr int kPlayScene = 2;
constexpr int kBreakScene = 3;

}  // namespace game
