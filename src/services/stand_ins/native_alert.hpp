// The system's dialog: a title, a text and one or two buttons.
#pragma once

#include "services/stand_ins/system_window.hpp"

namespace zorvane {

class NativeAlert : public SystemWindow {
public:
    // With the one button "OK".
    NativeAlert(std::string_view title, std::string_view message);
    // With "No" and "Yes!".
    NativeAlert(std::string_view title, std::string_view question, Callback<> onYes);

private:
    void accept();

    Callback<> onYes;
};

} // namespace zorvane
