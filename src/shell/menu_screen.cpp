/*
 * Finds numbered entries in a scrolling list and turns the scroller's codes into two calls for the
 * derived screen: a change of press and a confirmed choice.
 */
#include "shell/menu_screen.hpp"

#include "app/main.hpp"
#include "runtime/tween.hpp"
#include "toolkit/screen.hpp"
#include "toolkit/string_utils.hpp"

namespace zorvane {

MenuScreen::MenuScreen(std::string_view symbolName, std::string_view context, std::string_view listName,
                       std::string_view entryPrefix)
    : ScreenTemplate(symbolName, context), list(child<Scroller>(listName)), entryPrefix(entryPrefix) {
    if (Screen::isScreenReallyLong()) {
        // Art with a single frame stays on it, as its last frame is also its first.
        gotoAndStop(totalFrames());
    }
}

Clip& MenuScreen::entry(int number) const {
    return list.child(entryPrefix + std::to_string(number));
}

void MenuScreen::activateList(double bottom) {
    // Set first, because the same value is then passed on as the top of the scroll range.
    list.y = Main::mainObject->getScrollableContentYPosition();
    list.addSelectableListener(entryPrefix, {this, &MenuScreen::onSelection});
    list.activateHorizontalScroll(list.y, bottom, entryPrefix);
}

// Only its own tweens: the top bar's, a fade's and a pop-up's have to reach their ends.
void MenuScreen::deactivateList() {
    list.deactivate();
    for (const Ref<DisplayObject>& listed : list.children()) {
        Tween::killTweensOf(*listed);
    }
}

void MenuScreen::onSelection(Scroller::Code code) {
    // Any code but ON_SELECTED counts as a release, so a confirmed entry loses its pressed look
    // before onConfirmed runs.
    onPressChanged(*list.selectedObj, code == Scroller::ON_SELECTED);
    if (code == Scroller::ON_CONFIRMED) {
        // The number comes from the name: "opt3" gives 3.
        onConfirmed(*list.selectedObj, StringUtils::getNumericSuffix(list.selectedObj->name));
    }
}

} // namespace zorvane
