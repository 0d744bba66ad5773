#pragma once
// Asks a player to stop; no fields.
#include <cstdint>

#include "msgi/tmessage.h"

namespace AODI {

class CMsgAODStopPlayingWaveFile : public MSGI::TMessage<CMsgAODStopPlayingWaveFile, "CMsgAODStopPlayingWaveFile", 8> {
public:
    class Sender : public SenderBase {
    public:
        using SenderBase::send;
        uint32_t send() { return sendNew(); }
    };
    class Receiver : public ReceiverBase {
    public:
        virtual void onMsgAODStopPlayingWaveFile(const CMsgAODStopPlayingWaveFile& message) = 0;
    };

    CMsgAODStopPlayingWaveFile() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<Receiver*>(receiver)->onMsgAODStopPlayingWaveFile(*this);
    }
    void describeAttributes(SERI::ISerContext&) override {}
};

}  // namespace AODI
