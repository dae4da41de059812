/*
 * Shows names and values seven at a time in a fixed set of row clips, which `turnPage` fills again
 * for each page.
 */
#include "services/stand_ins/list_window.hpp"

namespace zorvane {

namespace {

constexpr int ROWS_PER_PAGE = 7;

} // namespace

ListWindow::ListWindow(std::string_view title, std::vector<Row> rows)
    : SystemWindow("services/ListWindow"), rows(std::move(rows)) {
    name = "listWindow";
    text("title").setText(title);
    onTap("btnOk", {this, &ListWindow::close});
    onTap("btnPrevious", {this, &ListWindow::turnPage, -1});
    onTap("btnNext", {this, &ListWindow::turnPage, 1});
    // A step of 0 fills the first page and sets both buttons.
    turnPage(0);
}

void ListWindow::turnPage(int step) {
    page += step;
    const int first = page * ROWS_PER_PAGE;
    for (int i = 0; i < ROWS_PER_PAGE; ++i) {
        Clip& line = child("row" + std::to_string(i + 1));
        // With 10 rows, the second page starts at index 7, fills three lines and hides four.
        line.visible = first + i < std::ssize(rows);
        if (line.visible) {
            line.text("name").setText(rows[first + i].name);
            line.text("value").setText(rows[first + i].value);
        }
    }
    // `page` is kept in range by hiding the button that would leave it.
    child("btnPrevious").visible = page > 0;
    child("btnNext").visible = first + ROWS_PER_PAGE < std::ssize(rows);
}

} // namespace zorvane
