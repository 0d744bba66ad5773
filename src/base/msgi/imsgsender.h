#pragma once
// A sender of one message class. It binds to the first registered thread
// (other than the framework's main thread) that builds or uses it.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class OMThread;

namespace MSGI {

class IMessage;
class IMsgChannel;
class IMsgReceiver;

class IMsgSender {
public:
    // A null channel is fatal.
    explicit IMsgSender(IMsgChannel* channel);
    virtual ~IMsgSender();
    IMsgSender(const IMsgSender&) = delete;
    IMsgSender& operator=(const IMsgSender&) = delete;

    // Sends through the channel to every receiver but the own ones, or only to
    // the target; answers the message's serial number.
    uint32_t send(IMessage* message, IMsgReceiver* target = nullptr, bool* delivered = nullptr);

    // "class " and the qualified name of the most-derived class.
    const std::string& getName();
    IMsgChannel* getChannel() const { return channel_; }
    OMThread* getThread() const { return thread_.load(); }

private:
    IMsgChannel* channel_;
    std::once_flag nameOnce_;
    std::string name_;
    std::atomic<OMThread*> thread_{nullptr};
};

}  // namespace MSGI
