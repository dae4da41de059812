// A message with a title, an icon and buttons. It decides nothing: it closes and hands the answer to the
// application, which knows the question by its title.
#pragma once

#include "shell/modal_window.hpp"

namespace zorvane {

class PopUpWindow : public ModalWindow {
public:
    // Also the frames of the icon.
    enum Kind { ALERT = 1, GIFT, TWO_WAY_CHOICE, ORUVEL, SKADDLE, FLIMMET, STAR, HEART };

    // The titles that the answers go by.
    static constexpr char NO_SPACE_TITLE[] = "No Space!";
    static constexpr char LOCKED_TITLE[] = "Locked!";
    static constexpr char DELETE_SONG_TITLE[] = "Delete Song";
    static constexpr char CLOUD_SAVE_TITLE[] = "Alert!";
    static constexpr char LEAVE_TITLE[] = "Leave?";

    PopUpWindow();

    // Once for each window. Both texts are mark-up: pass outside text through `TextField::escape`.
    void displayMessage(std::string_view title, std::string_view message, Kind kind = ALERT,
                        bool hasGoOption = false);
    void hideButtons();

private:
    void setButtonHud(Kind kind, bool hasGoOption);
    void onButtonClicked(const Event& press);
    void dismiss();
    void playGiftAnimation();
    void showOkieBtn();

    TextField& titleField;
    TextField& messageField;
    Clip& buttonHud;
};

} // namespace zorvane
