#pragma once
// Which advertising service a run has: our house adverts, or none with --no-ads.
#include <memory>

#include "app/options.h"
#include "runtime/services/ads.h"

namespace rt {
class Engine;
class SceneFiles;
}  // namespace rt

namespace app {

// `files` must outlive the service: the advert card is read from it each time it shows.
std::unique_ptr<rt::AdService> make_ads(const Options& options, rt::Engine& engine,
                                        const rt::SceneFiles& files);

}  // namespace app
