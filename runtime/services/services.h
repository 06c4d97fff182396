#pragma once
// The services scripts reach through the engine.
#include <memory>
#include <set>
#include <string>

#include "runtime/services/ads.h"
#include "runtime/services/links.h"
#include "runtime/services/random.h"
#include "runtime/services/run_settings.h"
#include "runtime/services/store.h"

namespace rt {

class EventLog;

struct AppInfo {
    std::string identifier = "com.example.tidyup";
    std::string title = "Tidy Up";
    std::string version = "0.1.0";
    std::string store_web_url;     // the store's web page for app details
    std::string store_identifier;  // the game's identifier in the store app's link scheme
    // A grown-up's hold opens what leaves the game; the idle hand shows the next gesture.
    bool grownup_gate = true;
    bool idle_hint = true;
    double idle_hint_seconds = 5;
};

class Services {
public:
    Services();
    ~Services();

    Store& store() { return *store_; }
    void set_store(std::unique_ptr<Store> s) { store_ = std::move(s); }
    Random& random() { return random_; }
    AdService& ads() { return *ads_; }
    void set_ads(std::unique_ptr<AdService> a) { ads_ = std::move(a); }
    LinkOpener& links() { return *links_; }
    void set_links(std::unique_ptr<LinkOpener> l) { links_ = std::move(l); }
    AppInfo& app() { return app_; }
    RunSettings& run() { return run_; }

    // Logged helpers that scripts call.
    void open_link(EventLog& log, const std::string& url);
    void store_int(EventLog& log, const std::string& key, int value);

    // Audio groups a player switched off (an audio source names its group); all on by default.
    bool audio_on(const std::string& group) const { return silent_groups_.count(group) == 0; }
    void set_audio_on(const std::string& group, bool on) {
        if (on)
            silent_groups_.erase(group);
        else
            silent_groups_.insert(group);
    }

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

private:
    std::unique_ptr<Store> store_;
    Random random_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<LinkOpener> links_;
    AppInfo app_;
    RunSettings run_;
    bool quit_requested_ = false;
    std::set<std::string> silent_groups_;
};

}  // namespace rt
