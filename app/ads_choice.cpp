/*
 * Builds the run's advert service: a null one with --no-ads, otherwise one that calls back into a
 * lambda here to have its card built.
 */
#include "app/ads_choice.h"

#include <iostream>

#include "runtime/content/content_error.h"
#include "runtime/content/scene_files.h"
#include "runtime/engine.h"
#include "shell/house_ad_service.h"

namespace app {

namespace {
constexpr const char* kCardFile = "ads/adcard.json";
}

std::unique_ptr<rt::AdService> make_ads(const Options& options, rt::Engine& engine,
                                        const rt::SceneFiles& files) {
    if (options.no_ads) return std::make_unique<rt::NullAdService>();
    // Gives null both when loading throws a ContentError and when the card file holds no objects,
    // so the service has one case to handle.
    auto build_card = [&files](rt::Engine& e) -> rt::GameObject* {
        try {
            auto roots = rt::load_scene_file(e.scene(), files.source(), kCardFile);
            return roots.empty() ? nullptr : roots.front();
        } catch (const rt::ContentError& error) {
            // No card this time; the game goes on as if no advert was ready.
            std::cerr << "tidyup: " << error.what() << '\n';
            return nullptr;
        }
    };
    return std::make_unique<game::HouseAdService>(engine, build_card);
}

}  // namespace app
