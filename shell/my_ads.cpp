/*
 * Copies the authored ids of the first instance to start into static fields, then initialises the
 * advert service from them. Showing an advert and opening the store page are static and take the
 * engine, so code without an instance can call them; buttons reach them by name through the member
 * wrappers. RateUs builds its link from the package name that start() stored, so start() has to
 * run first.
 */
#include "shell/my_ads.h"

#include "runtime/engine.h"

namespace game {

bool MyAds::FirstTimeFlag = false;
std::string MyAds::AndroidTovixIDLoc;
std::string MyAds::GooglePackageLoc;
std::string MyAds::AMBannerLoc;
std::string MyAds::AMInterstitialLoc;
std::string MyAds::IOSTovixIDLoc;
std::string MyAds::AppleUrlLoc;
std::string MyAds::BannerPosLoc;
std::string MyAds::GameGenreLoc;
bool MyAds::BannerTestLoc = false;

RT_REGISTER(MyAds) {
    c.field("PSBannerID", &MyAds::PSBannerID);
    c.field("PSInterstitialID", &MyAds::PSInterstitialID);
    c.field("PSTovixID", &MyAds::PSTovixID);
    c.field("GooglePackage", &MyAds::GooglePackage);
    c.field("BannerPosition", &MyAds::BannerPosition);
    c.field("GameGenre", &MyAds::GameGenre);
    c.field("APBannerID", &MyAds::APBannerID);
    c.field("APInterstitialID", &MyAds::APInterstitialID);
    c.field("APTovixID", &MyAds::APTovixID);
    c.field("AppleURL", &MyAds::AppleURL);
    c.field("IOSBannerTest", &MyAds::IOSBannerTest);
    c.static_field("FirstTimeFlag", &MyAds::FirstTimeFlag);
    c.static_field("AndroidTovixIDLoc", &MyAds::AndroidTovixIDLoc);
    c.static_field("GooglePackageLoc", &MyAds::GooglePackageLoc);
    c.static_field("AMBannerLoc", &MyAds::AMBannerLoc);
    c.static_field("AMInterstitialLoc", &MyAds::AMInterstitialLoc);
    c.static_field("BannerPosLoc", &MyAds::BannerPosLoc);
    c.static_field("GameGenreLoc", &MyAds::GameGenreLoc);
    c.method("InitializeTovixAds", &MyAds::InitializeTovixAds);
    c.method("ShowTovixAd", &MyAds::ShowTovixAdCall);
    c.method("RateUs", &MyAds::RateUsCall);
}

void MyAds::start() {
    if (FirstTimeFlag) return;
    // The flag is static and set before the work, so another instance, such as one in a reloaded
    // scene, neither replaces the ids nor initialises the service again.
    FirstTimeFlag = true;
    BannerPosLoc = "Top";
    GameGenreLoc = rt::enum_name(GameGenre);
    AMBannerLoc = PSBannerID;
    AMInterstitialLoc = PSInterstitialID;
    AndroidTovixIDLoc = PSTovixID;
    GooglePackageLoc = GooglePackage;
    // Has to follow the copies above: it reads AndroidTovixIDLoc, not the authored PSTovixID.
    InitializeTovixAds();
}

void MyAds::InitializeTovixAds() {
    rt::AdService& ads = engine().services().ads();
    // Returning before the record means that a logged "initialize" stands for a call really made
    // to the service.
    if (!ads.supported()) return;
    engine().events().record("advert", "initialize", AndroidTovixIDLoc);
    ads.initialize(AndroidTovixIDLoc, false);
}

void MyAds::ShowTovixAd(rt::Engine& engine) {
    rt::AdService& ads = engine.services().ads();
    // An advert that is not ready is skipped without an event, a wait or a retry.
    if (!ads.ready()) return;
    engine.events().record("advert", "show");
    ads.show();
}

std::string MyAds::market_link(const std::string& package) {
    return "market://details?id=" + package;
}

void MyAds::RateUs(rt::Engine& engine) {
    engine.services().open_link(engine.events(), market_link(GooglePackageLoc));
}

void MyAds::reset_for_tests() {
    FirstTimeFlag = false;
    AndroidTovixIDLoc.clear();
    GooglePackageLoc.clear();
}

}  // namespace game
