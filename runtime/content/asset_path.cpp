/*
 * Looks for a regular file in the overlay and otherwise returns the assets path unchecked, so a
 * missing asset, or a folder of that name, shows only when the path is opened.
 */
#include "runtime/content/asset_path.h"

#include <filesystem>
#include <system_error>

namespace rt {

std::string asset_path(const std::string& assets_dir, const std::string& overlay,
                       const std::string& relative) {
    namespace fs = std::filesystem;
    if (!overlay.empty()) {
        const fs::path in_overlay = fs::path(overlay) / relative;
        std::error_code ignored;
        if (fs::is_regular_file(in_overlay, ignored)) return in_overlay.string();
    }
    return (fs::path(assets_dir) / relative).string();
}

}  // namespace rt
