// The local game service's view: names and values, a page at a time.
#pragma once

#include "services/stand_ins/system_window.hpp"

namespace zorvane {

class ListWindow : public SystemWindow {
public:
    struct Row {
        std::string name;
        std::string value;
    };

    ListWindow(std::string_view title, std::vector<Row> rows);

private:
    void turnPage(int step);

    std::vector<Row> rows;
    int page = 0;
};

} // namespace zorvane
