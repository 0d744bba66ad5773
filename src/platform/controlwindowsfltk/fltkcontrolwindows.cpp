// The control window's backend on the display: FLTK 1.3 on a window thread of
// its own. Work from other threads is queued and the thread woken with
// Fl::awake; every widget is made and used on the window thread. Loaded as a
// module (platform/module.h) when the control window is made on a display.
#include "platform/controlwindows.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdlib>

#include "platform/eventflag.h"

namespace platform {

namespace {

// Declared ahead because the widgets keep a pointer to their owner, and the owner in turn creates
// them.
class FltkControlWindows;

// An item window: the value label, and the edit box with "Set" once settable.
class ItemWindow : public Fl_Window {
public:
    ItemWindow(FltkControlWindows* owner, int index, int x, int y, int w, int h, const std::string& title);
    void resize(int x, int y, int w, int h) override;

    // Not owned: the owner deletes this window before it goes away itself.
    FltkControlWindows* owner;
    // The handle the owner knows this window by, passed along with each report.
    int index;
    Fl_Box* value;
    Fl_Input* input;
    Fl_Button* set;
};

// "List of Controls": a sorted multi-select list of the item windows.
class ListWindow : public Fl_Window {
public:
    ListWindow(FltkControlWindows* owner, int x, int y, int w, int h, const std::string& title);
    int handle(int event) override;

    FltkControlWindows* owner;
    Fl_Multi_Browser* browser;
};

// Runs the FLTK event loop on its own thread. Posted work enters queue_ and is run from the awake
// callback or from the loop's own pass. User actions go from a widget's callback through set,
// moved, closed or listChanged to the handlers, still on the window thread.
class FltkControlWindows : public ControlWindows {
public:
    FltkControlWindows() {
        thread_ = std::thread([this] { loop(); });
        // Waits until the loop has called Fl::lock, which turns on FLTK's thread support, so the
        // first post can rely on Fl::awake.
        started_.wait();
    }
    ~FltkControlWindows() override {
        // Set before the wake-up, so the loop sees it on its next test instead of sleeping through
        // another wait.
        stopping_.store(true);
        Fl::awake(&FltkControlWindows::onAwake, this);
        thread_.join();
    }

    void post(std::function<void()> work) override {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            queue_.push_back(std::move(work));
        }
        // Woken after the item is queued, so the callback finds it there.
        Fl::awake(&FltkControlWindows::onAwake, this);
    }
    int screenWidth() const override { return Fl::w(); }
    int screenHeight() const override { return Fl::h(); }

    int createItemWindow(const std::string& title, int x, int y, int width, int height, bool visible,
                         const std::string& tooltip) override {
        // The window's index is the size before it is appended, which is its later position in
        // windows_.
        auto* window = new ItemWindow(this, static_cast<int>(windows_.size()), x, y, width, height, title);
        window->copy_tooltip(tooltip.c_str());
        window->input->copy_tooltip(tooltip.c_str());
        windows_.push_back(window);
        if (visible) window->show();
        return window->index;
    }
    void setValueText(int window, const std::string& text) override {
        // copy_label keeps a copy of its own; a plain label would point into the caller's string.
        if (ItemWindow* w = at(window)) w->value->copy_label(text.c_str());
    }
    void enableInput(int window, int height) override {
        ItemWindow* w = at(window);
        if (w == nullptr) return;
        // size goes through ItemWindow::resize with the position unchanged, so no move is
        // reported.
        w->size(w->w(), height);
        w->input->show();
        w->input->activate();
        w->set->show();
        w->set->activate();
    }
    std::string inputText(int window) override {
        ItemWindow* w = at(window);
        // An unknown handle gives an empty text.
        return w != nullptr && w->input->value() != nullptr ? w->input->value() : "";
    }
    void show(int window, bool visible) override {
        ItemWindow* w = at(window);
        if (w == nullptr) return;
        if (visible)
            w->show();
        else
            w->hide();
    }
    bool getPosition(int window, int& x, int& y) override {
        ItemWindow* w = at(window);
        if (w == nullptr) return false;
        x = w->x();
        y = w->y();
        return true;
    }
    void createList(const std::string& title, int x, int y, int width, int height) override {
        // One list per backend: a further call is ignored, keeping the list and its entries.
        if (list_ != nullptr) return;
        list_ = new ListWindow(this, x, y, width, height, title);
        // Must come before the move below, as fl_xid needs the X window that show creates.
        list_->show();
        // Shown, the library keeps a bordered window's assumed frame on the screen and moves one at
        // the right edge a pixel left, while its own place stays the one asked for: the X window is
        // moved back there.
        XMoveWindow(fl_display, fl_xid(list_), x, y);
    }
    void addListEntry(const std::string& text, bool selected) override {
        if (list_ == nullptr) return;
        Fl_Multi_Browser* b = list_->browser;
        int line = 1;
        while (line <= b->size() && std::string(b->text(line)) < text) ++line;
        b->insert(line, text.c_str());
        // Selecting from code does not run the browser's callback, so listChanged is not triggered
        // here.
        b->select(line, selected ? 1 : 0);
    }
    void selectListEntry(const std::string& text, bool selected) override {
        if (list_ == nullptr) return;
        Fl_Multi_Browser* b = list_->browser;
        // Runs to the end without stopping at a match, so duplicates of the text change together.
        for (int line = 1; line <= b->size(); ++line)
            if (text == b->text(line)) b->select(line, selected ? 1 : 0);
    }
    std::vector<std::pair<std::string, bool>> listEntries() override {
        std::vector<std::pair<std::string, bool>> entries;
        if (list_ == nullptr) return entries;
        Fl_Multi_Browser* b = list_->browser;
        for (int line = 1; line <= b->size(); ++line) entries.emplace_back(b->text(line), b->selected(line) != 0);
        return entries;
    }

    // The widgets report through these forwarders because handlers_ is protected. The test
    // matters, since calling an empty std::function throws.
    void set(int index, bool enter) {
        if (handlers_.onSet) handlers_.onSet(index, enter);
    }
    void moved(int index, int x, int y) {
        if (handlers_.onMoved) handlers_.onMoved(index, x, y);
    }
    void closed(int index) {
        if (handlers_.onClosed) handlers_.onClosed(index);
    }
    void listChanged() {
        if (handlers_.onListSelection) handlers_.onListSelection();
    }

private:
    // Static because Fl::awake takes a plain function pointer; the object comes back as the data
    // argument.
    static void onAwake(void* self) { static_cast<FltkControlWindows*>(self)->runQueued(); }

    // Empties the queue in order. The mutex is held while an item is taken out and released while
    // it runs, so work may call post. Items added meanwhile are run in the same pass.
    void runQueued() {
        for (;;) {
            std::function<void()> work;
            {
                std::lock_guard<std::mutex> guard(mutex_);
                if (queue_.empty()) return;
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            work();
        }
    }

    // Holds the FLTK lock for the thread's whole life, apart from the time Fl::wait spends
    // waiting, when FLTK releases it.
    void loop() {
        Fl::lock();
        started_.signal();
        while (!stopping_.load()) {
            Fl::wait(0.25);
            // Run after each wait as well as from onAwake, so work whose wake-up did not get
            // through is delayed by about a quarter of a second at most.
            runQueued();
        }
        // Deleted here and not in the destructor, because the widgets belong to this thread.
        // Deleting a window also deletes its label, box and button.
        for (ItemWindow* w : windows_) delete w;
        windows_.clear();
        delete list_;
        list_ = nullptr;
        Fl::unlock();
    }

    ItemWindow* at(int window) const {
        return window >= 0 && static_cast<size_t>(window) < windows_.size() ? windows_[static_cast<size_t>(window)]
                                                                            : nullptr;
    }

    std::thread thread_;
    EventFlag started_;
    std::atomic<bool> stopping_{false};
    // Guards queue_ alone; the windows and the list need no lock, being used on the window thread.
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    // Owned, and indexed by handle. Nothing is removed before the loop ends, so handles stay
    // valid.
    std::vector<ItemWindow*> windows_;
    ListWindow* list_ = nullptr;
};

// Widgets created between the base constructor and end() become children of this window. The label
// takes the top 20 pixels and the edit row lies at 21 to 41, so enableInput needs a height of at
// least 41 to show it in full.
ItemWindow::ItemWindow(FltkControlWindows* o, int i, int x, int y, int w, int h, const std::string& title)
    : Fl_Window(x, y, w, h), owner(o), index(i) {
    copy_label(title.c_str());
    value = new Fl_Box(0, 0, 100, 20);
    value->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    input = new Fl_Input(0, 21, 70, 20);
    // Reports Enter even when the text has not changed, so the same value can be entered twice.
    input->when(FL_WHEN_ENTER_KEY_ALWAYS);
    input->callback(
        [](Fl_Widget*, void* self) {
            auto* window = static_cast<ItemWindow*>(self);
            window->owner->set(window->index, true);
        },
        this);
    // Hidden and inactive until enableInput, so a window that takes no input shows just its value.
    input->hide();
    input->deactivate();
    set = new Fl_Button(80, 21, 60, 20, "Set");
    set->callback(
        [](Fl_Widget*, void* self) {
            auto* window = static_cast<ItemWindow*>(self);
            window->owner->set(window->index, false);
        },
        this);
    set->hide();
    set->deactivate();
    // Ends the adding of children; otherwise the next window created would become a subwindow of
    // this one.
    end();
    // Closing only hides the window; the list shows it again.
    callback(
        [](Fl_Widget* widget, void* self) {
            widget->hide();
            auto* window = static_cast<ItemWindow*>(self);
            window->owner->closed(window->index);
        },
        this);
}

void ItemWindow::resize(int x, int y, int w, int h) {
    // Compared before the base class stores the new place, after which the two would be equal.
    const bool moved = x != this->x() || y != this->y();
    Fl_Window::resize(x, y, w, h);
    // A change of size alone is not reported, nor is a place set before the window is shown. From
    // (10, 10) to (30, 10) on a shown window gives moved(index, 30, 10).
    if (moved && shown()) owner->moved(index, x, y);
}

ListWindow::ListWindow(FltkControlWindows* o, int x, int y, int w, int h, const std::string& title)
    : Fl_Window(x, y, w, h), owner(o) {
    copy_label(title.c_str());
    // Leaves a margin of 5 pixels at the right and 15 at the bottom: a 200 by 300 window gets a
    // 195 by 285 browser.
    browser = new Fl_Multi_Browser(0, 0, w - 5, h - 15);
    browser->when(FL_WHEN_CHANGED);
    browser->callback([](Fl_Widget*, void* self) { static_cast<ListWindow*>(self)->owner->listChanged(); }, this);
    end();
    // The list stays: closing it does nothing.
    callback([](Fl_Widget*, void*) {});
}

// The base class handles the event first and its result is returned unchanged; the report on focus
// is an addition, made even if the selection is the same.
int ListWindow::handle(int event) {
    const int result = Fl_Window::handle(event);
    if (event == FL_FOCUS) owner->listChanged();
    return result;
}

}  // namespace

}  // namespace platform

// The module's entry: the backend, or null when no display opens.
extern "C" platform::ControlWindows* tqxMakeControlWindows() {
    // A static local is initialized once, so repeated calls reuse the first result.
    static const bool threads = XInitThreads() != 0;  // before any other X call of the process
    if (!threads || std::getenv("DISPLAY") == nullptr) return nullptr;
    // A trial connection: FLTK ends the process when it cannot open the display, whereas a null
    // here lets the caller fall back to the headless backend.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return nullptr;
    XCloseDisplay(display);
    // Ownership passes to the caller, which puts the pointer into a unique_ptr.
    return new platform::FltkControlWindows();
}
