/*
 * Carries the name of the file to record into: send passes it to sendNew, and accept hands the
 * message to the receiver's onMsgMRPRecordStart.
 */
#pragma once
// Starts a recording of the pointer input into the file named.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace MRPI {

class CMsgMRPRecordStart : public MSGI::TMessage<CMsgMRPRecordStart, "CMsgMRPRecordStart", 8> {
public:
    class CMsgMRPRecordStartSender : public Sender {
    public:
        using Sender::send;
        // An overload beside the inherited ones, which the using declaration keeps visible.
        uint32_t send(const std::string& fileName) { return sendNew(fileName); }
    };
    class CMsgMRPRecordStartReceiver : public Receiver {
    public:
        virtual void onMsgMRPRecordStart(const CMsgMRPRecordStart& message) = 0;
    };

    CMsgMRPRecordStart() = default;
    explicit CMsgMRPRecordStart(const std::string& fileName) : fileName_(fileName) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // Nothing checks the type here: a receiver of another class would make the call undefined.
        static_cast<CMsgMRPRecordStartReceiver*>(receiver)->onMsgMRPRecordStart(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getFilename() const { return fileName_; }

private:
    std::string fileName_;
};

}  // namespace MRPI
