#pragma once
// The window thread's side of the control window: the window layer, the
// table from item window to control, the default-position cursor and the
// "List of Controls", which chooses the item windows that are shown.
#include <map>
#include <string>

namespace platform {
class ControlWindows;
}

namespace PFGWin32 {

class COperatingItemControl;

class COperatingItemList {
public:
    static constexpr int kListWidth = 280;

    // Window thread: the one list of the window layer attached last.
    static COperatingItemList& instance();
    // Attaches the window layer (and forgets what the list held).
    static void attach(platform::ControlWindows* windows);
    platform::ControlWindows* windows() const { return windows_; }

    // The next default position: columns 150 px apart, 50 px per window, a
    // new column when y reaches the screen height - 80.
    void nextPosition(int& x, int& y);
    // 25 px more after a window that became settable below the top.
    void noteSettable();
    // Enters the control's window and its list entry (selected when shown);
    // creates the list window with the first entry.
    void add(COperatingItemControl* control, bool shown);
    // Every entry's control shown when its entry is selected, hidden otherwise.
    void applySelection();
    COperatingItemControl* controlOf(int window) const;
    void select(const std::string& title, bool selected);

private:
    // Moves the cursor down, to the next column at the screen's foot.
    void advance(int pixels);
    void onSet(int window, bool enter);
    void onMoved(int window, int x, int y);
    void onClosed(int window);

    platform::ControlWindows* windows_ = nullptr;
    bool listCreated_ = false;
    int cursorX_ = 0;
    int cursorY_ = 0;
    std::map<int, COperatingItemControl*> byWindow_;
    std::map<std::string, COperatingItemControl*> byTitle_;
};

}  // namespace PFGWin32
