#pragma once
// The receivers of the position-window message per window name (one per
// process). Lists are made on the first registration of a name and kept, with
// their last state, for the rest of the run.
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace MSGI {
class IMsgReceiver;
}

namespace UMSI {

class CMsgUMSPositionWindowReached;
class CWindow2ReceiverList;

class CWindowManager {
public:
    static CWindowManager& getInstance();

    // Adds the receiver once. A further receiver of a window that has delivered
    // a state gets that state at once, addressed to it alone.
    void addReceiver(const std::string& windowName, MSGI::IMsgReceiver* receiver);
    // Removes the receiver from the window; the empty name from every window.
    void removeReceiver(const std::string& windowName, MSGI::IMsgReceiver* receiver);
    // Runs inside the channel's delivery: records the window's state and hands
    // the message to the window's receivers (or the addressed one).
    bool deliver(CMsgUMSPositionWindowReached* message, MSGI::IMsgReceiver* target);

    // Receivers registered for the window (0 for an unknown name).
    std::size_t getReceiverCount(const std::string& windowName);
    // The window's list (null for a name never registered); it lives to the end
    // of the process, so a window may keep it as its handle.
    CWindow2ReceiverList* find(const std::string& windowName);

private:
    CWindowManager();
    ~CWindowManager();

    std::recursive_mutex mutex_;
    std::map<std::string, std::unique_ptr<CWindow2ReceiverList>> windows_;
};

}  // namespace UMSI
