#pragma once
// The tension stepper's position (unknown only in the announcement after the
// configuration was read), its range and the fixed-tension state (-1 regulated,
// 0 no tension, 10 fixed or no tension set by message). The channel keeps the
// last delivered message.
#include <cstdint>
#include <optional>

#include "mmu/crcptr.h"
#include "msgi/tmessage.h"
#include "ttai/cnullablesteps.h"

namespace TTAI {

class CMsgTTAStepperStateChanged : public MSGI::TMessage<CMsgTTAStepperStateChanged, "CMsgTTAStepperStateChanged", 64,
                                                         MSGI::RetainsLast<MMU::CRcPtr<CMsgTTAStepperStateChanged>>> {
public:
    class CMsgTTAStepperStateChangedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(std::optional<int32_t> positionSteps, int32_t minSteps, int32_t maxSteps, int32_t tensionState) {
            return sendNew(positionSteps, minSteps, maxSteps, tensionState);
        }
    };
    class CMsgTTAStepperStateChangedReceiver : public Receiver {
    public:
        virtual void onMsgTTAStepperStateChanged(const CMsgTTAStepperStateChanged& message) = 0;
    };

    CMsgTTAStepperStateChanged() = default;
    CMsgTTAStepperStateChanged(std::optional<int32_t> positionSteps, int32_t minSteps, int32_t maxSteps,
                               int32_t tensionState)
        : positionSteps_(positionSteps), minSteps_(minSteps), maxSteps_(maxSteps), tensionState_(tensionState) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgTTAStepperStateChangedReceiver*>(receiver)->onMsgTTAStepperStateChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    MMU::CRcPtr<CMsgTTAStepperStateChanged> getRetained() const {
        return MMU::CRcPtr<CMsgTTAStepperStateChanged>(const_cast<CMsgTTAStepperStateChanged*>(this));
    }
    // The last message the channel delivered, or none.
    static MMU::CRcPtr<CMsgTTAStepperStateChanged> getLastMessage() {
        return getLast().value_or(MMU::CRcPtr<CMsgTTAStepperStateChanged>());
    }

    std::optional<int32_t> getPositionSteps() const { return positionSteps_.get(); }
    int32_t getMinSteps() const { return minSteps_; }
    int32_t getMaxSteps() const { return maxSteps_; }
    int32_t getTensionState() const { return tensionState_; }

private:
    CNullableSteps positionSteps_;
    int32_t minSteps_ = 0;
    int32_t maxSteps_ = 0;
    int32_t tensionState_ = 0;
};

}  // namespace TTAI
