// The two hours of the shop's offer, by the date last fetched from the internet.
#pragma once

namespace zorvane::TimedOffer {

// 0 once they are over, and before the first offer.
int getSecondsLeft();
// Draws the next offer and starts its two hours.
void renew();

} // namespace zorvane::TimedOffer
