// The base of a screen that is a scrolling list of numbered entries: "opt1", "opt2" and so on.
#pragma once

#include "shell/screen_template.hpp"
#include "toolkit/scroller.hpp"

namespace zorvane {

class MenuScreen : public ScreenTemplate {
protected:
    // Art that has a second frame shows it on really long screens.
    MenuScreen(std::string_view symbolName, std::string_view context, std::string_view listName,
               std::string_view entryPrefix);

    // From 1.
    Clip& entry(int number) const;
    // Places the list below the top bar, and lets it scroll from there to `bottom`.
    void activateList(double bottom = 1024);
    // Ends its input, and whatever its entries were doing.
    void deactivateList();
    // For the end of an exit: `ScreenTemplate::destroyScreen`.
    void finishLeaving() { ScreenTemplate::destroyScreen(); }

    Scroller& list;

private:
    virtual void onPressChanged(Clip& /*pressed*/, bool /*isDown*/) {}
    virtual void onConfirmed(Clip& confirmed, int number) = 0;
    void onSelection(Scroller::Code code);

    std::string entryPrefix;
};

} // namespace zorvane
