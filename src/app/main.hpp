// The application: owns the top bar, the current screen and the services, and is the hub that every coin,
// star, pop-up and change of screen passes through. Each section below has a source file of its own.
#pragma once

#include "runtime/clip.hpp"
#include "services/service_host.hpp"
#include "shell/screen_id.hpp"
#include "state/state_host.hpp"
#include "toolkit/sound_names.hpp"

#include <filesystem>
#include <memory>

namespace zorvane {

class AdManager;
class BackendlessAdapter;
class DownloadWindow;
class Leaderboards;
class LoadingScreen;
class NotificationManager;
class OfferWindow;
class PopUpWindow;
class ScreenTemplate;
class Sharer;
class ShopManager;
class SoundManager;
class ToastFeedback;
class TopBar;
struct Services;

class Main : public Clip, public StateHost, public ServiceHost {
public:
    using enum ScreenId;

    // ---- Start-up

    static inline Main* mainObject = nullptr;
    static inline SoundManager* soundManager = nullptr;
    static inline ShopManager* shopManager = nullptr;
    static constexpr char twitterUsername[] = "MyZorvaneApp";

    // Puts itself on the stage and starts the game: `make<Main>()` is all it takes.
    Main();
    ~Main() override;

    static bool isAndroid();
    static bool isMac();
    // An amount a tick that was designed for 60 ticks a second.
    static double getDeltaValue(double value);
    static std::filesystem::path getLocalStorageDirectory();
    static Color getUITextColor(bool isTitle = false);
    // `soundManager->playSoundEffect`, but silent until there is a sound manager.
    static void playSound(SoundName effect, double volume = 1);

    // Where screens start their content, below the top bar.
    int getScrollableContentYPosition() const { return scrollableYPosition; }
    // The top bar's `iniY`: the top edge of the screen.
    double getTopBarHomeY() const;
    void checkAvailability();
    void deleteLoadingScreen();
    void applySoundSwitches() override;

    Ref<TopBar> topBar;
    Ref<AdManager> ads;
    Ref<BackendlessAdapter> backendless;
    Ref<Leaderboards> leaderboards;
    Ref<Sharer> sharer;
    NotificationManager* notificationManager = nullptr;

    // ---- Navigation

    void navigateTo(ScreenId target);
    ScreenId getSelectedScreenID() const { return currentScreenID; }
    // The current screen, or null when it is not a `T`.
    template <class T = ScreenTemplate>
    T* getSelectedScreen() const {
        return dynamic_cast<T*>(screen.get());
    }

    ScreenId targetFrame = TITLE_SCREEN; // where the screen that is leaving leads
    int targetSubCategory = -1;          // the category that the shop shows

    // ---- The top bar's buttons

    void handleTopBarTab(int notificationType);
    // Recounts the chests that are ready to open.
    void updateNumbah();

    // ---- Games

    void initSelectedGame();
    void handleGameOver();
    void handleQuit();
    // Whether there is a tournament, and whether one of its rounds is being played.
    bool hasTournament() const;
    bool isTournamentActive() const;
    void endTournament();

    int targetMinigame = 1; // the id of a minigame or of a challenge

    // ---- Coins, stars and gifts

    void getCoins(int amount) override;
    bool getAward(int id) override;
    void claimAward(const std::string& title);
    // Opens the newest gift, and answers the coins that it paid.
    int generateGift();
    void pushNotification(int type, const std::string& title = "", const std::string& message = "") override;
    void deleteNotification(int type);

    // ---- The shop

    void checkShopAchievements();
    void awardCompleteCategories();
    // -1 stands for `targetSubCategory`.
    void handleItemSelection(int category = -1) override;
    void setSelectedSong(int index) override;

    // ---- Pop-ups, windows and toasts

    // A new pop-up on top of everything, still without its message.
    PopUpWindow& addPopUp();
    // Both texts are mark-up.
    void showCustomAlert(std::string_view title, std::string_view message, bool hasGoOption = false);
    void showPetPopUp(int pet);
    void showStarPopUp();
    // A pop-up's answers. Its title tells which question it asked.
    void handleYesOption(std::string_view title);
    void handleNoOption();
    void handleGoOption(std::string_view title);

    void addShareWindow();
    void addHairWindow();
    void addDownloadWindow();
    void addSurpriseWindow();

    // `icon` is one of `ToastFeedback`'s. A pet's toast gives way to one that is up; the other replaces it.
    void showPetFeedback(int icon, std::string_view message);
    void showHighPriorityToastFeedback(int icon, std::string_view message, std::string_view title = "",
                                       double seconds = 0.5);
    void removeToast();

    // Both do nothing unless the title screen is current.
    void performPhysicalTrait();
    void redressTitleCharacter();

    WeakRef<PopUpWindow> popUpWindow; // the newest

    // ---- Advertising

    enum class VideoType { Plain, ExtraSpin, VIDEO_TYPE_OFFER, VIDEO_TYPE_PROMO };
    using enum VideoType;

    // One step of the pacing.
    void onAdTriggered();
    // The question settles what its video pays. A plain one is for the extra spin while that is on offer.
    void showVideoDialog(VideoType type = Plain);
    void updateVideoTrigger() override;
    void onVideoRewarded();
    void onVideoClosed();

    VideoType videoType = Plain; // of the next rewarded video
    bool hasExtraSpinBonus = false;

    // ---- Leaderboards and sharing

    void reportScore(int slot, int value) override;
    // To the leaderboard of `targetMinigame`.
    void reportNewScore(int score);
    void handleLeaderboards();
    void shareOnFacebook();
    void shareOnTwitter();
    void shareOnInstagram();

    // ---- The cloud copy and song downloads

    // Whether the saved player id is one of the settings' developer ids.
    static bool isDeveloper();
    void onAuth(const std::string& playerId);
    void onNewerSaveFound(const Ref<CloudRecord>& record) override;
    bool isDownloadWindowActive() const override;
    void showDownloadProgress(double fraction) override;
    void playDownloadedSong(int songIndex) override;
    void showSongRowProgress(int songIndex, double fraction) override;
    void refreshSongList() override;
    void onDownloadFail() override;
    void onSaveFail() override;
    void onTooManyRequests() override;

    Ref<CloudRecord> loadedObj; // a newer cloud save that waits for the player's consent

private:
    // Start-up
    void initApp(bool withServices);
    void initExtensionVariables();
    void initLoadingScreen();
    void pauseGame();
    void resumeGame();
    void onGameDidEnterInBackground();
    void playSelectedSong();

    std::unique_ptr<SoundManager> sound;
    std::unique_ptr<Services> services;
    Ref<LoadingScreen> loadingScreen;
    int scrollableYPosition = 0;
    bool isPaused = false;

    // Navigation
    void onScreenDestroyed();
    void switchFrame();
    void getNewSelectedScreenInstance();
    void buildSelectedScreen();
    void onScreenBuilt();
    void addScreenListeners();
    void onMenuOptionSelected();

    Ref<ScreenTemplate> screen;
    ScreenId currentScreenID = TITLE_SCREEN;

    // The top bar's buttons
    void setUpTopBar();
    void onBack();
    void onInfo();
    void openNewestGift();
    void showCategoryInfo();
    void shuffleStarList();

    // Games
    void onMinigameSelected();
    void onLockedGameSelected();
    void onTransitionToGameBlack();
    void onTransitionToGameComplete();
    void returnTopBar();
    void finishMinigame();
    void finishTournamentRound();
    void checkSurpriseGift(int score);
    void checkGameAchievements();

    int surpriseGiftCount = 0; // qualifying games since the last surprise gift

    // Coins, stars and gifts
    void checkInceptionAchievements();

    // The shop
    void onShopCategorySelected();
    void onProductBought();
    void onProductTooDear();
    void onProductSelected();
    void checkShopListCompletion();
    void checkOutfitAchievements();
    void shuffleSong();
    void addShuffleFeedback(const std::string& label);
    void removeShuffleFeedback();

    WeakRef<Clip> shuffleFeedback;
    bool hasCheckedShopAchievements = false;

    // Pop-ups, windows and toasts
    void addLeaderboardsWindow();
    void addOfferWindow();
    void addSpecialGiftWindow(const std::string& message);
    bool isPopUpShown() const;

    WeakRef<ToastFeedback> toastFeedback;
    WeakRef<OfferWindow> offerWindow;

    // Advertising
    void initAdVars();
    void getNextGap();
    bool isExtraSpinPending() const;
    void playRewardedVideo();
    void payForVideo(int coins);

    int interstitialCount = 0; // steps since the last interstitial or offer
    int offerCount = 0;        // steps since the start
    int lastTotalCoins = 0;
    int nextGap = 0;
    bool isWatchingVideo = false; // until it has paid
    bool isVideoOnScreen = false; // until it has closed

    // The cloud copy and song downloads
    void showCloudStatus();
    void retrieveData();
    void restartApp();
    bool canShowDownloadNews() const;
    void closeDownloadWindow();

    WeakRef<DownloadWindow> downloadWindow;
};

} // namespace zorvane
