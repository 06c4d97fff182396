#pragma once
// The game's one contact with the advertising service. The first MyAds that starts in a process
// copies its identifiers into class-wide fields and initialises the service; later ones do nothing.
#include <string>

#include "runtime/script/named_enum.h"
#include "runtime/script/script.h"

namespace rt {
class Engine;
}

namespace game {

enum class AMPosition { Top = 0, Bottom = 1 };
enum class GameType { Game3D = 0, Game2D = 1 };

// Scene files name these values: "BannerPosition": "Bottom", "GameGenre": "Game3D".
constexpr rt::EnumNames<AMPosition, 2> enum_names(AMPosition) {
    return {{{AMPosition::Top, "Top"}, {AMPosition::Bottom, "Bottom"}}};
}
constexpr rt::EnumNames<GameType, 2> enum_names(GameType) {
    return {{{GameType::Game3D, "Game3D"}, {GameType::Game2D, "Game2D"}}};
}

class MyAds : public rt::Script {
    RT_COMPONENT(MyAds)
public:
    std::string PSBannerID;
    std::string PSInterstitialID;
    std::string PSTovixID;
    std::string GooglePackage;
    AMPosition BannerPosition = AMPosition::Top;
    GameType GameGenre = GameType::Game2D;
    std::string APBannerID;
    std::string APInterstitialID;
    std::string APTovixID;
    std::string AppleURL;
    bool IOSBannerTest = false;

    static bool FirstTimeFlag;

    void start() override;
    void InitializeTovixAds();

    static void ShowTovixAd(rt::Engine& engine);
    static void RateUs(rt::Engine& engine);
    // The banner and second-network hooks do nothing.
    static void InitializeAdmobInterstitial() {}
    static void ShowAdmobInterstitial() {}
    static void VisibleAdmob() {}
    static void HideAdmob() {}

    // Named-call forms of the class-wide operations, for buttons.
    void ShowTovixAdCall() { ShowTovixAd(engine()); }
    void RateUsCall() { RateUs(engine()); }

    static std::string market_link(const std::string& package);
    static void reset_for_tests();

private:
    static void InitializeAdmobBanner() {}

    static std::string AndroidTovixIDLoc;
    static std::string GooglePackageLoc;
    static std::string AMBannerLoc, AMInterstitialLoc, IOSTovixIDLoc, AppleUrlLoc, BannerPosLoc,
        GameGenreLoc;
    static bool BannerTestLoc;
};

}  // namespace game
