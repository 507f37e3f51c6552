#pragma once

#include "backend/goods_window_result.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class Button;
enum class AdResult;
struct BackendAnswer;

/// What an advertisement earns: gems or double speed.
enum class ADType { GEM, Two };

/// The currency of a price; its name is the material's id.
HW_ENUM(InappPoint, NONE, GEM, Justice, ConQuer, Honor, Intrepidity);

/// Something that opens, or grows, at certain hero levels.
struct LevelContent {
    std::string Name;  ///< a term, "title/line"
    std::string Icon;
    List<int> Level;
    HW_RECORD(LevelContent, Name, Icon, Level);
};

/// The contents of a shop entry, in parallel lists.
struct purchaseInfo {
    List<std::string> Icons;
    List<std::string> Title;  ///< "GOLD" or the name of goods
    List<float> Number;
    HW_RECORD(purchaseInfo, Icons, Title, Number);
};

/// One entry of the shop.
struct PurchaseInfos {
    std::string Named;
    int PointValue = 0;
    InappPoint Point = InappPoint::NONE;
    purchaseInfo purchase;
    HW_RECORD(PurchaseInfos, Named, PointValue, Point, purchase);
};

/// The price area of the shop's detail window.
struct InappConfirm {
    Ref<Text> InappValue;
    Ref<Image> priceIcon;
    Ref<Object> PointValueButton;
    HW_RECORD(InappConfirm, InappValue, priceIcon, PointValueButton);
};

/// Advertisements, the games service and the shop.
class InappManager : public Component {
public:
    static constexpr float kGemAdSeconds = 900;  ///< between two gem advertisements

    void describe(Fields& fields) override;
    void start() override;
    void update() override;

    // Advertisements (inapp_manager_ads.cpp).
    void ShowAD();
    /// Why the gem advertisement cannot be watched now: the pause after the last one is still running.
    std::string whyNoGemAd() const;
    void TwoShowAD();
    bool AbleInterstitial() const;
    void ShowInterstitial();
    void RequestRewardBasedVideo();
    void RequestInterstitial();

    // The games service (inapp_manager_games.cpp).
    /// Kinds: 0 level, 1 wave, 2 Infinity room, 3 combat power.
    void GameServiceRank(int Kind, int Value);
    void GameserviceArcheve(int level);
    /// Tells what has opened since `PreLevel`.
    void AramLevelcontent(int level);
    void ShowGoogleArcheve();
    void ShowGoogleLeaderboard();
    /// Links the guest account to the games service.
    void SysncAutho();

    // The shop (inapp_manager_shop.cpp).
    void InitInapp();
    void GemPurcharse(const std::string& name);
    void ShowWindows(const std::string& name);
    void ShowValueWindow(int index);
    void ShowPointWindow();
    void PointValueComplete();
    /// Why the pack on show cannot be bought now; empty when it can.
    std::string whyNoBuy() const;
    /// Why the shop sells nothing now (it sells at the wall between waves); empty while it sells.
    static std::string whyShopShut();
    /// Why the settings' Link would not link the account now (it is linked, or a link is under way); empty for a
    /// guest who may link.
    std::string whyNoLink() const;
    void showLink();
    /// Draws the pack's Buy and its question's Buy from `whyNoBuy`.
    void showBuy();
    void AddITem();
    /// Gold packs grow with the wave reached.
    int ReturnGold(float amount) const;
    void ActiveFalseWindow();

    float AdTimes = 0;  ///< when the last gem advertisement was shown, in real seconds since the start
    ADType aDType = ADType::GEM;
    bool Sync = false;     ///< an account link is under way
    bool linked_ = false;  ///< the guest has linked the account in this session
    int PreLevel = 0;      ///< the hero's level before its last gain of experience
    int CNumber = 0;       ///< the shop entry on show

    Ref<Text> SyncText;
    List<LevelContent> levelContents;
    List<GoodsWindowResult> LevelAram;
    Ref<Object> LevelAramWindow;
    List<PurchaseInfos> purchase;
    List<GoodsWindowResult> PurcharseItem;
    Ref<Object> PurchargeWindow;
    Ref<Object> ShopPacks;   ///< the shop's entries, greyed away from the wall
    Ref<Text> ShopNotice;    ///< says why they are
    Ref<Button> GemAdWatch;  ///< the gem advertisement's, greyed while the last one's pause runs
    InappConfirm inappConfirm;
    GoodsWindowResult PointPurchar;

private:
    void setUpAdvertisements();
    void grantAdReward();
    void handlePlacementResult(AdResult result);

    bool mayOpenGamesScreen(std::string_view guestNotice);
    void GameServices_UserLoginSucceeded();
    void GameServices_UserLoginFailed();
    void finishLink(const BackendAnswer& answer);
};

}  // namespace hw
