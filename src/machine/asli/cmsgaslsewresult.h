#pragma once
// The stitch regulator's answer to a sewing command: "Result" 1 and, as "Id",
// the serial number of the command it finished.
#include <cstdint>

#include "msgi/tmessage.h"

namespace ASLI {

class CMsgASLSewResult : public MSGI::TMessage<CMsgASLSewResult, "CMsgASLSewResult", 8> {
public:
    class CMsgASLSewResultSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t result, int32_t id) { return sendNew(result, id); }
    };
    class CMsgASLSewResultReceiver : public Receiver {
    public:
        virtual void onMsgASLSewResult(const CMsgASLSewResult& message) = 0;
    };

    CMsgASLSewResult() = default;
    CMsgASLSewResult(int32_t result, int32_t id) : result_(result), id_(id) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgASLSewResultReceiver*>(receiver)->onMsgASLSewResult(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getResult() const { return result_; }
    int32_t getId() const { return id_; }

private:
    int32_t result_ = 0;
    int32_t id_ = 0;
};

}  // namespace ASLI
