#pragma once
// The fabric feed Y axis's position in steps (unknown until the axis has
// moved), the position in mm it was last asked for, and its mapping between
// steps and mm. The class keeps the last sound state it delivered.
#include <cstdint>
#include <optional>

#include "ffyi/cnullablemm.h"
#include "mmu/crcptr.h"
#include "msgi/tmessage.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "npxi/cnullablesteps.h"
#include "npxi/cworkfeedmapping.h"

namespace FFYI {

// The stepper axes share the linear steps <-> mm mapping.
using FFYMapping = NPXI::NPXMapping;

class CMsgFFYWorkFeedStateChanged : public MSGI::TMessage<CMsgFFYWorkFeedStateChanged, "CMsgFFYWorkFeedStateChanged", 8,
                                                          MSGI::RetainsLast<MMU::CRcPtr<CMsgFFYWorkFeedStateChanged>>>,
                                    public NPXI::CWorkFeedMapping {
public:
    class CMsgFFYWorkFeedStateChangedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(std::optional<int32_t> workFeedSteps, std::optional<double> workFeedMm,
                      const FFYMapping& mapping) {
            return sendNew(workFeedSteps, workFeedMm, mapping);
        }
    };
    class CMsgFFYWorkFeedStateChangedReceiver : public Receiver {
    public:
        virtual void onMsgFFYWorkFeedStateChanged(const CMsgFFYWorkFeedStateChanged& message) = 0;
    };

    CMsgFFYWorkFeedStateChanged() = default;
    CMsgFFYWorkFeedStateChanged(std::optional<int32_t> workFeedSteps, std::optional<double> workFeedMm,
                                const FFYMapping& mapping)
        : CWorkFeedMapping(mapping), workFeedSteps_(workFeedSteps), workFeedMm_(workFeedMm) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgFFYWorkFeedStateChangedReceiver*>(receiver)->onMsgFFYWorkFeedStateChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // Inside the delivery: a sound state becomes the last state; one with a
    // degenerate mapping or an mm value not finite is delivered but not kept
    // (Error trace).
    MSGI::Admission admit();
    MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> getRetained() const {
        return MMU::CRcPtr<CMsgFFYWorkFeedStateChanged>(const_cast<CMsgFFYWorkFeedStateChanged*>(this));
    }

    std::optional<int32_t> getWorkFeedSteps() const { return workFeedSteps_.get(); }
    std::optional<double> getWorkFeedMm() const { return workFeedMm_.get(); }

    // The last kept state; null before the first.
    static MMU::CRcPtr<CMsgFFYWorkFeedStateChanged> getLastMessage() {
        return getLast().value_or(MMU::CRcPtr<CMsgFFYWorkFeedStateChanged>());
    }
    // The last state's "WorkFeedMm"; nullopt without a state or when it is null.
    static std::optional<double> getCurrentWorkFeedMm();
    // Tests only: forgets the last state.
    static void resetLastForTest() { channel().resetForTest(); }

private:
    NPXI::CNullableSteps workFeedSteps_;
    CNullableMm workFeedMm_;
};

}  // namespace FFYI
