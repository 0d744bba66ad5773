#pragma once
// A player's report: whether a file plays, its length and how far it got, in seconds.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace AODI {

class CMsgAODPlayingWaveFileStateChanged
    : public MSGI::TMessage<CMsgAODPlayingWaveFileStateChanged, "CMsgAODPlayingWaveFileStateChanged", 8> {
public:
    class Sender : public SenderBase {
    public:
        using SenderBase::send;
        uint32_t send(bool playing, const std::string& fileName, uint32_t secondsTotal, uint32_t secondsPlayed) {
            return sendNew(playing, fileName, secondsTotal, secondsPlayed);
        }
    };
    class Receiver : public ReceiverBase {
    public:
        virtual void onMsgAODPlayingWaveFileStateChanged(const CMsgAODPlayingWaveFileStateChanged& message) = 0;
    };

    CMsgAODPlayingWaveFileStateChanged() = default;
    CMsgAODPlayingWaveFileStateChanged(bool playing, const std::string& fileName, uint32_t secondsTotal,
                                       uint32_t secondsPlayed)
        : playing_(playing), fileName_(fileName), secondsTotal_(secondsTotal), secondsPlayed_(secondsPlayed) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<Receiver*>(receiver)->onMsgAODPlayingWaveFileStateChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    bool isPlaying() const { return playing_; }
    const std::string& getFileName() const { return fileName_; }
    uint32_t getSecondsTotal() const { return secondsTotal_; }
    uint32_t getSecondsPlayed() const { return secondsPlayed_; }

private:
    bool playing_ = false;
    std::string fileName_;
    uint32_t secondsTotal_ = 0;
    uint32_t secondsPlayed_ = 0;
};

}  // namespace AODI
