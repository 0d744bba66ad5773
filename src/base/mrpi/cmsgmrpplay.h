/*
 * Carries one file name from sender to receiver: send passes it to sendNew, and accept hands the
 * message to the receiver's onMsgMRPPlay.
 */
#pragma once
// Asks for a recording to be played; nothing in the system receives it.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace MRPI {

class CMsgMRPPlay : public MSGI::TMessage<CMsgMRPPlay, "CMsgMRPPlay", 8> {
public:
    class CMsgMRPPlaySender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& fileName) { return sendNew(fileName); }
    };
    class CMsgMRPPlayReceiver : public Receiver {
    public:
        virtual void onMsgMRPPlay(const CMsgMRPPlay& message) = 0;
    };

    CMsgMRPPlay() = default;
    explicit CMsgMRPPlay(const std::string& fileName) : fileName_(fileName) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // The cast is unchecked, so the receiver passed in must really be a CMsgMRPPlayReceiver.
        static_cast<CMsgMRPPlayReceiver*>(receiver)->onMsgMRPPlay(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getFilename() const { return fileName_; }

private:
    std::string fileName_;
};

}  // namespace MRPI
