#pragma once
// The fabric feed X axis's position in steps (unknown until the axis has
// moved) and its mapping between steps and mm. The class keeps the last sound
// state it delivered, so that any thread converts through it.
#include <cstdint>
#include <optional>

#include "mmu/crcptr.h"
#include "msgi/tmessage.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "npxi/cnullablesteps.h"
#include "npxi/cworkfeedmapping.h"

namespace FFXI {

// The stepper axes share the linear steps <-> mm mapping.
using FFXMapping = NPXI::NPXMapping;

class CMsgFFXWorkFeedStateChanged : public MSGI::TMessage<CMsgFFXWorkFeedStateChanged, "CMsgFFXWorkFeedStateChanged", 8,
                                                          MSGI::RetainsLast<MMU::CRcPtr<CMsgFFXWorkFeedStateChanged>>>,
                                    public NPXI::CWorkFeedMapping {
public:
    class CMsgFFXWorkFeedStateChangedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(std::optional<int32_t> workFeedSteps, const FFXMapping& mapping) {
            return sendNew(workFeedSteps, mapping);
        }
    };
    class CMsgFFXWorkFeedStateChangedReceiver : public Receiver {
    public:
        virtual void onMsgFFXWorkFeedStateChanged(const CMsgFFXWorkFeedStateChanged& message) = 0;
    };

    CMsgFFXWorkFeedStateChanged() = default;
    CMsgFFXWorkFeedStateChanged(std::optional<int32_t> workFeedSteps, const FFXMapping& mapping)
        : CWorkFeedMapping(mapping), workFeedSteps_(workFeedSteps) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgFFXWorkFeedStateChangedReceiver*>(receiver)->onMsgFFXWorkFeedStateChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // Inside the delivery: a sound state becomes the last state; one with a
    // degenerate mapping is delivered but not kept (Error trace).
    MSGI::Admission admit();
    MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> getRetained() const {
        return MMU::CRcPtr<CMsgFFXWorkFeedStateChanged>(const_cast<CMsgFFXWorkFeedStateChanged*>(this));
    }

    std::optional<int32_t> getWorkFeedSteps() const { return workFeedSteps_.get(); }

    // The last kept state; null before the first.
    static MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> getLastMessage() {
        return getLast().value_or(MMU::CRcPtr<CMsgFFXWorkFeedStateChanged>());
    }
    // Through the last state; nullopt without one (or for a value not finite).
    static std::optional<int32_t> mmToSteps(double mm);
    static std::optional<float> stepsToMm(int32_t steps);
    // Tests only: forgets the last state.
    static void resetLastForTest() { channel().resetForTest(); }

private:
    NPXI::CNullableSteps workFeedSteps_;
};

}  // namespace FFXI
