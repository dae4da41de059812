// What the screens that show a result have in common: a number that counts up aloud, and the share buttons.
#pragma once

#include "runtime/clip.hpp"

#include <array>

namespace zorvane::Results {

// They have these names wherever they stand.
inline constexpr std::array<std::string_view, 3> SHARE_BUTTONS{"fbBtn", "ttBtn", "igBtn"};

void countUp(int target, TextField& textBox, Callback<> onFinished);

bool isShareButton(const DisplayObject& object);
// Does nothing for any other object.
void shareBy(const DisplayObject& button);

} // namespace zorvane::Results
