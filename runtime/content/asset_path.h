#pragma once
// Where a file of the assets lives: an overlay folder, when one is given and holds the file, is
// searched before the assets folder, so a build can add or replace files (a test's extra level)
// without touching the game's own.
#include <string>

namespace rt {

// The path of `relative` in `overlay` when that file exists there, else in `assets_dir`.
std::string asset_path(const std::string& assets_dir, const std::string& overlay,
                       const std::string& relative);

}  // namespace rt
