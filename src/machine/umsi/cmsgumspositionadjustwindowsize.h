#pragma once
// A window name with start and stop values; nobody in the system sends or receives it.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSPositionAdjustWindowSize
    : public MSGI::TMessage<CMsgUMSPositionAdjustWindowSize, "CMsgUMSPositionAdjustWindowSize", 8> {
public:
    class CMsgUMSPositionAdjustWindowSizeSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& windowName, int32_t start, int32_t stop) {
            return sendNew(windowName, start, stop);
        }
    };
    class CMsgUMSPositionAdjustWindowSizeReceiver : public Receiver {
    public:
        virtual void onMsgUMSPositionAdjustWindowSize(const CMsgUMSPositionAdjustWindowSize& message) = 0;
    };

    CMsgUMSPositionAdjustWindowSize() = default;
    CMsgUMSPositionAdjustWindowSize(const std::string& windowName, int32_t start, int32_t stop)
        : windowName_(windowName), start_(start), stop_(stop) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSPositionAdjustWindowSizeReceiver*>(receiver)->onMsgUMSPositionAdjustWindowSize(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getWindowName() const { return windowName_; }
    int32_t getStart() const { return start_; }
    int32_t getStop() const { return stop_; }

private:
    std::string windowName_;
    int32_t start_ = 0;
    int32_t stop_ = 0;
};

}  // namespace UMSI
