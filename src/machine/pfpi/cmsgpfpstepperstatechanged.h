#pragma once
// The presser-foot stepper's state: its position while it stands (null while a
// move runs), the target of the running move (null while it stands) and its
// range. The channel keeps the last delivered message.
#include <cstdint>
#include <optional>

#include "mmu/crcptr.h"
#include "msgi/tmessage.h"
#include "pfpi/cnullablelong.h"

namespace PFPI {

class CMsgPFPStepperStateChanged : public MSGI::TMessage<CMsgPFPStepperStateChanged, "CMsgPFPStepperStateChanged", 8,
                                                         MSGI::RetainsLast<MMU::CRcPtr<CMsgPFPStepperStateChanged>>> {
public:
    class CMsgPFPStepperStateChangedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(std::optional<int32_t> positionSteps, std::optional<int32_t> nextPositionSteps, int32_t minSteps,
                      int32_t maxSteps) {
            return sendNew(positionSteps, nextPositionSteps, minSteps, maxSteps);
        }
    };
    class CMsgPFPStepperStateChangedReceiver : public Receiver {
    public:
        virtual void onMsgPFPStepperStateChanged(const CMsgPFPStepperStateChanged& message) = 0;
    };

    CMsgPFPStepperStateChanged() = default;
    CMsgPFPStepperStateChanged(std::optional<int32_t> positionSteps, std::optional<int32_t> nextPositionSteps,
                               int32_t minSteps, int32_t maxSteps)
        : positionSteps_(positionSteps),
          nextPositionSteps_(nextPositionSteps),
          minSteps_(minSteps),
          maxSteps_(maxSteps) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPFPStepperStateChangedReceiver*>(receiver)->onMsgPFPStepperStateChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    MMU::CRcPtr<CMsgPFPStepperStateChanged> getRetained() const {
        return MMU::CRcPtr<CMsgPFPStepperStateChanged>(const_cast<CMsgPFPStepperStateChanged*>(this));
    }
    // The last delivered message (kept alive by the reference), or none.
    static MMU::CRcPtr<CMsgPFPStepperStateChanged> getLastMessage() {
        return getLast().value_or(MMU::CRcPtr<CMsgPFPStepperStateChanged>());
    }

    std::optional<int32_t> getPositionSteps() const { return positionSteps_.get(); }
    std::optional<int32_t> getNextPositionSteps() const { return nextPositionSteps_.get(); }
    int32_t getMinSteps() const { return minSteps_; }
    int32_t getMaxSteps() const { return maxSteps_; }

private:
    CNullableLong positionSteps_;
    CNullableLong nextPositionSteps_;
    int32_t minSteps_ = 0;
    int32_t maxSteps_ = 0;
};

}  // namespace PFPI
