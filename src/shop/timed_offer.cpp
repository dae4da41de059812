/*
 * Counts the offer's two hours from lastOfferDate; renew draws an offer, then sets the date that
 * restarts the count.
 */
#include "shop/timed_offer.hpp"

#include "state/shared_interface.hpp"
#include "toolkit/time_manager.hpp"

namespace zorvane::TimedOffer {
namespace {

constexpr int OFFER_HOURS = 2;

} // namespace

int getSecondsLeft() {
    return TimeManager::getSecondsLeft(SharedInterface::lastOfferDate, OFFER_HOURS);
}

void renew() {
    SharedInterface::getTargetOffer();
    SharedInterface::setOfferDate();
}

} // namespace zorvane::TimedOffer
