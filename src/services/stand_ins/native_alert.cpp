/*
 * Fills the dialog and wires its buttons; the question form builds on the message form, then moves
 * to the frame for a question.
 */
#include "services/stand_ins/native_alert.hpp"

namespace zorvane {

NativeAlert::NativeAlert(std::string_view title, std::string_view message)
    : SystemWindow("services/NativeAlert") {
    name = "nativeAlert";
    text("title").setText(title);
    text("message").setText(message);
    onTap("btnOk", {this, &NativeAlert::close});
}

NativeAlert::NativeAlert(std::string_view title, std::string_view question, Callback<> yes)
    : NativeAlert(title, question) {
    onYes = std::move(yes);
    gotoAndStop("Question");
    onTap("btnNo", {this, &NativeAlert::close});
    onTap("btnYes", {this, &NativeAlert::accept});
}

void NativeAlert::accept() {
    // The dialog leaves the screen before the callback runs.
    close();
    onYes();
}

} // namespace zorvane
