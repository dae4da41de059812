// Numbers in names, and numbers as text.
#pragma once

#include <string>
#include <string_view>

namespace zorvane::StringUtils {

// "category14" gives 14; a name without trailing digits gives 0.
int getNumericSuffix(std::string_view name);
bool contains(std::string_view text, std::string_view part);
// 5 gives "05".
std::string insertZeroes(int number, int width = 2);
// 3725 seconds give "01:02:05".
std::string toClockFormat(int seconds);
// Of the plain letters a to z.
std::string toUpperCase(std::string_view text);
// 10000 gives "10 000".
std::string insertSpacing(int number, std::string_view separator = " ");
// 100000 gives "100K".
std::string toKFormat(int number, int maxLength = 5);
// 0.5 gives "50%".
std::string toPercent(double fraction);
// "1.2.3" gives "1002003".
std::string parseAndroidVersionNumber(std::string_view version);

} // namespace zorvane::StringUtils
