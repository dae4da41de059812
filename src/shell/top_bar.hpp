// The strip at the top of every screen: coins, stars, the caption, the back and context buttons and the three
// tabs. It shows what the game state holds and hands every press to the application.
#pragma once

#include "shell/screen_id.hpp"
#include "toolkit/transformable_object.hpp"

namespace zorvane {

class InGameScore;
class MotionLoop;
class Ticker;

class TopBar : public TransformableObject {
public:
    // The frames of `infoBtn`.
    enum InfoFace { NO_FACE, INFO, SHUFFLE, STAR_ORDER, CHEST_KEY, CLOUD_ALERT, OFFER, PREVIEW };

    static inline int criticalIssueCount = 0; // added to the settings badge

    TopBar();

    // `subCaption` is the shop's category + 1.
    void changeState(ScreenId screen = ScreenId::TITLE_SCREEN, int subCaption = -1);
    void setNavigationOptions(bool hasBack, bool hasInfo, bool hasTraits, bool hasHeart = false);
    // Puts a text on the context button's badge, or hides the badge when the text is empty.
    void setInfoBadge(std::string_view text);
    // The standings' caption for a round from 1 to 6.
    void showRound(int round);

    void updateSpecialBtnVisibility();
    // Counts the coins shown up or down to the balance, and grants the award for a balance of 0.
    void onExchangeCoins();
    void updateNotifications();
    void updateVideoTrigger();
    void updateTheme();

    void moveUp(double seconds = 0.5);
    void moveBackToTheOriginalPosition(double seconds = 0.5);
    // Shows it in its place at once.
    void snapHome();
    void bounceStar();
    void resetStarScale();

    Clip& backBtn;
    Clip& infoBtn;
    Clip& infoBawx; // the caption, whose frame is a screen's id
    int giftNum = 0;
    int videosLeft = 0; // that the free-coins button may still offer

private:
    void onClick(const Event& press);
    void onStarPressed();
    void setNotificationButton(std::string_view tabName, int count);
    void countCoins();
    void createLoops();
    void destroyLoops();
    void disable() { visible = false; }

    // top_bar_traits.cpp
    void showTraitHolders(bool areShown);
    void onTraitPressed(Clip& button);

    Clip& heartBtn;
    Clip& freeCoinsBtn;
    Clip& star;
    InGameScore& coinsTxt;
    InGameScore& starsTxt;
    Ref<Ticker> coinCounter;
    Ref<MotionLoop> loopx;
    Ref<MotionLoop> loopy;
};

} // namespace zorvane
