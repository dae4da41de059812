// A whole number shown as a row of digit pictures, each a copy of the child `stdNumber`.
#pragma once

#include "runtime/clip.hpp"

namespace zorvane {

class InGameScore : public Clip {
public:
    // Which way the row extends from the first digit's place in the art.
    enum Align { CENTER, LEFT, RIGHT };

    explicit InGameScore(const Symbol& symbol = Symbol::load("toolkit/InGameScore"));

    void display(int number);

    // Both take effect at the next `display`.
    int spacing = 70;
    Align align = CENTER;
    int score = 0; // the number last shown

private:
    std::vector<Ref<Clip>> numbers; // most significant first
    double point0;
};

} // namespace zorvane
