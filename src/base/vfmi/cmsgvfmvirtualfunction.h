#pragma once
// Names a virtual function; every key-code handler replays it as a press or
// release of the function's one key.
#include <cstdint>

#include "msgi/tmessage.h"

namespace VFMI {

class CMsgVFMVirtualFunction : public MSGI::TMessage<CMsgVFMVirtualFunction, "CMsgVFMVirtualFunction", 8> {
public:
    class CMsgVFMVirtualFunctionSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t functionId) { return sendNew(functionId); }
    };
    class CMsgVFMVirtualFunctionReceiver : public Receiver {
    public:
        virtual void onMsgVFMVirtualFunction(const CMsgVFMVirtualFunction& message) = 0;
    };

    CMsgVFMVirtualFunction() = default;
    explicit CMsgVFMVirtualFunction(int32_t functionId) : functionId_(functionId) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgVFMVirtualFunctionReceiver*>(receiver)->onMsgVFMVirtualFunction(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override {
        MSGI::addAttribute(context, "FunctionId", functionId_, SERI::kMayBeLeftOut);
    }

    int32_t getFunctionId() const { return functionId_; }

private:
    int32_t functionId_ = 0;
};

}  // namespace VFMI
