#pragma once
// Every typed message class's channel, entered once when the channel is built
// (TMessage::channel()), in the order of building.
#include <vector>

namespace MSGI {

class IMsgChannel;

class CMsgChannelRegistry {
public:
    // Enters the channel and answers it.
    template <class Channel>
    static Channel* add(Channel* channel) {
        enter(channel);
        return channel;
    }
    static std::vector<IMsgChannel*> getChannels();
    // Tests only: resets every channel entered (IMsgChannel::resetForTest).
    static void resetForTest();

private:
    static void enter(IMsgChannel* channel);
};

}  // namespace MSGI
