/*
 * Chooses between the display's window backend and a headless one, and implements the headless
 * one. Its worker thread takes work from a queue guarded by mutex_, while the window and list
 * records have no lock because they are touched on that thread alone. The injection calls
 * therefore go through runSync, which queues a closure and waits for it. They change the record
 * first and then call the handler, so a handler reads the new state.
 */
#include "platform/controlwindows.h"

#include <algorithm>
#include <cstdlib>

#include "platform/module.h"

namespace platform {

namespace {
// The display's backend, or null when it is not built or no display opens.
std::unique_ptr<ControlWindows> makeDisplayControlWindows() {
#ifdef TQX_FLTK_MODULE
    // Tested before the module is loaded, so a run without a display does not load it.
    if (std::getenv("DISPLAY") == nullptr) return nullptr;
    using Make = ControlWindows* (*)();
    // The name must match the extern "C" function that the module exports, and the cast must match
    // its signature, for the compiler checks neither.
    const auto make = reinterpret_cast<Make>(moduleEntry(TQX_FLTK_MODULE, "tqxMakeControlWindows"));
    return std::unique_ptr<ControlWindows>(make != nullptr ? make() : nullptr);
#else
    return nullptr;
#endif
}
}  // namespace

std::unique_ptr<ControlWindows> ControlWindows::create(bool& headless) {
    if (std::unique_ptr<ControlWindows> windows = makeDisplayControlWindows()) {
        headless = false;
        return windows;
    }
    headless = true;
    return std::make_unique<HeadlessControlWindows>();
}

// The thread starts in the body and thread_ is the last member, so the mutex, queue and records
// exist before loop uses them.
HeadlessControlWindows::HeadlessControlWindows() {
    thread_ = std::thread([this] { loop(); });
}

HeadlessControlWindows::~HeadlessControlWindows() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // Set under the mutex, so the change cannot fall between loop's test of its condition and
        // its going to sleep, where the wake-up would be lost.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void HeadlessControlWindows::post(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        queue_.push_back(std::move(work));
    }
    // Notified after the mutex is released, so the woken thread need not wait for it.
    wake_.notify_all();
}

// Takes one item at a time and runs it with the mutex released, so work may itself call post
// without deadlock. Stopping ends the loop only once the queue is empty: with two items left at
// destruction, both still run before join returns.
void HeadlessControlWindows::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping with nothing left
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        // The item has left the queue but not yet run; without this flag waitIdle would return too
        // early.
        busy_ = true;
        lock.unlock();
        work();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

void HeadlessControlWindows::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

// The closure refers to this call's locals, which stay valid because the call does not return
// before done is set. Must not be called on the window thread, for instance from a handler: the
// thread would wait for an item that only it can run.
void HeadlessControlWindows::runSync(const std::function<void()>& fn) {
    std::mutex doneLock;
    std::condition_variable doneCv;
    bool done = false;
    post([&] {
        fn();
        std::lock_guard<std::mutex> guard(doneLock);
        done = true;
        // Notified with doneLock held, so the waiter cannot return and destroy the condition
        // variable while it is still in use here.
        doneCv.notify_all();
    });
    std::unique_lock<std::mutex> lock(doneLock);
    doneCv.wait(lock, [&] { return done; });
}

// The first window with the title wins, so a later one with the same title cannot be reached by
// the injection calls.
int HeadlessControlWindows::find(const std::string& title) const {
    for (size_t i = 0; i < windows_.size(); ++i)
        if (windows_[i].title == title) return static_cast<int>(i);
    return -1;
}

int HeadlessControlWindows::createItemWindow(const std::string& title, int x, int y, int width, int height,
                                             bool visible, const std::string& tooltip) {
    Window window;
    window.title = title;
    window.x = x;
    window.y = y;
    window.width = width;
    window.height = height;
    window.visible = visible;
    window.tooltip = tooltip;
    windows_.push_back(window);
    // The index is the window's handle. It stays valid because windows are appended and not
    // removed: the third window gets 2 and keeps it after being closed.
    return static_cast<int>(windows_.size()) - 1;
}

void HeadlessControlWindows::setValueText(int window, const std::string& text) {
    // An unknown handle throws std::out_of_range; a negative one turns into a huge size_t and
    // throws as well.
    windows_.at(static_cast<size_t>(window)).valueText = text;
}

void HeadlessControlWindows::enableInput(int window, int height) {
    Window& w = windows_.at(static_cast<size_t>(window));
    w.inputEnabled = true;
    w.height = height;
}

std::string HeadlessControlWindows::inputText(int window) { return windows_.at(static_cast<size_t>(window)).input; }

void HeadlessControlWindows::show(int window, bool visible) {
    windows_.at(static_cast<size_t>(window)).visible = visible;
}

bool HeadlessControlWindows::getPosition(int window, int& x, int& y) {
    // The outputs are left untouched for an unknown handle.
    if (window < 0 || static_cast<size_t>(window) >= windows_.size()) return false;
    x = windows_[static_cast<size_t>(window)].x;
    y = windows_[static_cast<size_t>(window)].y;
    return true;
}

// Place and size are not recorded. A second call replaces the title and keeps the entries.
void HeadlessControlWindows::createList(const std::string& title, int, int, int, int) {
    list_ = true;
    listTitle_ = title;
}

void HeadlessControlWindows::addListEntry(const std::string& text, bool selected) {
    // Finds the first entry not less than the text: "B" goes between "A" and "C", and a duplicate
    // goes before its equal. The entries must stay sorted for this search to work.
    auto at = std::lower_bound(entries_.begin(), entries_.end(), text,
                               [](const std::pair<std::string, bool>& e, const std::string& t) { return e.first < t; });
    entries_.insert(at, {text, selected});
}

void HeadlessControlWindows::selectListEntry(const std::string& text, bool selected) {
    for (auto& entry : entries_)
        if (entry.first == text) entry.second = selected;
}

std::vector<std::pair<std::string, bool>> HeadlessControlWindows::listEntries() { return entries_; }

std::vector<HeadlessControlWindows::Window> HeadlessControlWindows::windows() {
    std::vector<Window> copy;
    // Copied on the window thread, after the work queued earlier, so the snapshot shows its
    // effects.
    runSync([&] { copy = windows_; });
    return copy;
}

bool HeadlessControlWindows::hasList() {
    bool has = false;
    runSync([&] { has = list_; });
    return has;
}

std::string HeadlessControlWindows::listTitle() {
    std::string title;
    runSync([&] { title = listTitle_; });
    return title;
}

bool HeadlessControlWindows::typeAndSet(const std::string& title, const std::string& text) {
    bool ok = false;
    runSync([&] {
        const int i = find(title);
        // Without an enabled box there is no "Set" to press, so nothing is stored and the result
        // is false.
        if (i < 0 || !windows_[static_cast<size_t>(i)].inputEnabled) return;
        windows_[static_cast<size_t>(i)].input = text;
        ok = true;
        // The text is stored by now, so a handler that calls inputText gets it.
        if (handlers_.onSet) handlers_.onSet(i, false);
    });
    return ok;
}

bool HeadlessControlWindows::typeAndEnter(const std::string& title, const std::string& text) {
    bool ok = false;
    runSync([&] {
        const int i = find(title);
        if (i < 0) return;
        // Enter reaches the item window whether or not its box takes input.
        windows_[static_cast<size_t>(i)].input = text;
        ok = true;
        if (handlers_.onSet) handlers_.onSet(i, true);
    });
    return ok;
}

bool HeadlessControlWindows::move(const std::string& title, int x, int y) {
    bool ok = false;
    runSync([&] {
        const int i = find(title);
        if (i < 0) return;
        windows_[static_cast<size_t>(i)].x = x;
        windows_[static_cast<size_t>(i)].y = y;
        ok = true;
        if (handlers_.onMoved) handlers_.onMoved(i, x, y);
    });
    return ok;
}

bool HeadlessControlWindows::close(const std::string& title) {
    bool ok = false;
    runSync([&] {
        const int i = find(title);
        if (i < 0) return;
        // The record stays in place, so the other handles do not shift and show can bring the
        // window back.
        windows_[static_cast<size_t>(i)].visible = false;
        ok = true;
        if (handlers_.onClosed) handlers_.onClosed(i);
    });
    return ok;
}

// Titles without an entry are ignored and the result is still true; an empty list of titles clears
// the selection. The handler runs even when the selection ends up the same.
bool HeadlessControlWindows::select(const std::vector<std::string>& titles) {
    bool ok = false;
    runSync([&] {
        if (!list_) return;
        for (auto& entry : entries_)
            entry.second = std::find(titles.begin(), titles.end(), entry.first) != titles.end();
        ok = true;
        if (handlers_.onListSelection) handlers_.onListSelection();
    });
    return ok;
}

}  // namespace platform
