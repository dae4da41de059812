// The list of every star, sorted by state, in which the coins of those won are claimed.
#pragma once

#include "state/shared_interface.hpp"
#include "toolkit/dyn_scroller.hpp"

namespace zorvane {

class StarDynScroller : public DynScroller {
public:
    explicit StarDynScroller(const Symbol& symbol);

    // Fills the list from its present place downwards, and lets it scroll.
    void displayAwards();
    // Sorts the awards afresh. Between two calls a row stays where it is, whatever happens to its award.
    void getAwardsTemp();
    void updateItens() { refreshRows(); }

    int config = 0; // which of the three orders; a higher number starts over

private:
    void setItemAs(Clip& row, int index);
    void claim(Clip& button);

    std::vector<Award> awardsTemp;
};

} // namespace zorvane
