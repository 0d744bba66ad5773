/*
 * Brings the outcome of a move back to whoever requested it. The sender builds the message through
 * sendNew and accept passes it to the receiver's handler. A receiver sees the answers to other
 * requests too, so it has to compare the id with that of its own request.
 */
#pragma once
// The answer to a move request: Id is the request's serial number; State 1 moving,
// 0 complete, -1 ended without completion for the Reason given.
#include <cstdint>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSResult : public MSGI::TMessage<CMsgUMSResult, "CMsgUMSResult", 128> {
public:
    class CMsgUMSResultSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t id, int32_t state, uint32_t left, int32_t reason) {
            return sendNew(id, state, left, reason);
        }
    };
    class CMsgUMSResultReceiver : public Receiver {
    public:
        virtual void onMsgUMSResult(const CMsgUMSResult& message) = 0;
    };

    // A default-built message reads as state 0, complete, for id 0 until its attributes are filled
    // in.
    CMsgUMSResult() = default;
    CMsgUMSResult(int32_t id, int32_t state, uint32_t left, int32_t reason)
        : id_(id), state_(state), left_(left), reason_(reason) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // Unchecked cast: the receiver must be of this message's receiver type.
        static_cast<CMsgUMSResultReceiver*>(receiver)->onMsgUMSResult(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getId() const { return id_; }
    int32_t getState() const { return state_; }
    uint32_t getLeft() const { return left_; }
    int32_t getReason() const { return reason_; }

private:
    int32_t id_ = 0;
    int32_t state_ = 0;
    uint32_t left_ = 0;
    int32_t reason_ = 0;
};

}  // namespace UMSI
