#pragma once
// The small window layer of the emulator's control window: item windows with
// a value label, an edit box and a "Set" button, and one list window with a
// sorted multi-select list. Every window call and every handler runs on the
// layer's own window thread; other threads hand work over with post, which
// runs the items in the order they were posted.
//
// The headless backend records windows, positions, selections and typed text;
// tests act as the user through its injection calls.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class ControlWindows {
public:
    // What the user did, told on the window thread.
    struct Handlers {
        // "Set" pressed, or Enter typed in an item window's edit box.
        std::function<void(int window, bool enter)> onSet;
        // The item window was moved to (x, y).
        std::function<void(int window, int x, int y)> onMoved;
        // The item window was closed: it is hidden, never destroyed.
        std::function<void(int window)> onClosed;
        // The list's selection changed, or the list got the focus.
        std::function<void()> onListSelection;
    };

    virtual ~ControlWindows() = default;

    // Any thread: runs work on the window thread, in order.
    virtual void post(std::function<void()> work) = 0;
    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

    // Window thread only.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual int createItemWindow(const std::string& title, int x, int y, int width, int height, bool visible,
                                 const std::string& tooltip) = 0;
    virtual void setValueText(int window, const std::string& text) = 0;
    // Shows and enables the edit box and the button, and sizes the window anew.
    virtual void enableInput(int window, int height) = 0;
    virtual std::string inputText(int window) = 0;
    // Shown without activation and raised to the top; or hidden.
    virtual void show(int window, bool visible) = 0;
    virtual bool getPosition(int window, int& x, int& y) = 0;
    virtual void createList(const std::string& title, int x, int y, int width, int height) = 0;
    // Added in sorted place.
    virtual void addListEntry(const std::string& text, bool selected) = 0;
    virtual void selectListEntry(const std::string& text, bool selected) = 0;
    // The entries in list order with their selection.
    virtual std::vector<std::pair<std::string, bool>> listEntries() = 0;

    // The FLTK backend when it is built in and a display can be opened (its
    // window thread started), otherwise the headless one; headless is set then.
    static std::unique_ptr<ControlWindows> create(bool& headless);

protected:
    Handlers handlers_;
};

class HeadlessControlWindows : public ControlWindows {
public:
    struct Window {
        std::string title;
        int x = 0, y = 0, width = 0, height = 0;
        bool visible = false;
        std::string tooltip;
        std::string valueText;
        bool inputEnabled = false;
        std::string input;
    };

    HeadlessControlWindows();
    ~HeadlessControlWindows() override;

    void post(std::function<void()> work) override;
    int screenWidth() const override { return 1280; }
    int screenHeight() const override { return 1024; }
    int createItemWindow(const std::string& title, int x, int y, int width, int height, bool visible,
                         const std::string& tooltip) override;
    void setValueText(int window, const std::string& text) override;
    void enableInput(int window, int height) override;
    std::string inputText(int window) override;
    void show(int window, bool visible) override;
    bool getPosition(int window, int& x, int& y) override;
    void createList(const std::string& title, int x, int y, int width, int height) override;
    void addListEntry(const std::string& text, bool selected) override;
    void selectListEntry(const std::string& text, bool selected) override;
    std::vector<std::pair<std::string, bool>> listEntries() override;

    // Any thread, for tests: returns once everything posted so far has run.
    void waitIdle();
    // Copies taken on the window thread.
    std::vector<Window> windows();
    bool hasList();
    std::string listTitle();
    // The user's acts, each run on the window thread; false when the window
    // (or list entry) does not exist or the act is not possible there.
    bool typeAndSet(const std::string& title, const std::string& text);
    bool typeAndEnter(const std::string& title, const std::string& text);
    bool move(const std::string& title, int x, int y);
    bool close(const std::string& title);
    // Selects exactly the given entries.
    bool select(const std::vector<std::string>& titles);

private:
    void loop();
    // Runs fn on the window thread and waits for it.
    void runSync(const std::function<void()>& fn);
    int find(const std::string& title) const;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    // Window thread only.
    std::vector<Window> windows_;
    bool list_ = false;
    std::string listTitle_;
    std::vector<std::pair<std::string, bool>> entries_;
    std::thread thread_;
};

}  // namespace platform
