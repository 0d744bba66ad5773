#pragma once
// The upper feed Y axis's position in steps and in mm (each unknown until
// known) and its mapping. The class keeps the last delivered state.
#include <cstdint>
#include <optional>

#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "ffyi/cnullablemm.h"
#include "mmu/crcptr.h"
#include "msgi/tmessage.h"
#include "npxi/cnullablesteps.h"
#include "npxi/cworkfeedmapping.h"

namespace UFYI {

using UFYMapping = NPXI::NPXMapping;

class CMsgUFYWorkFeedStateChanged : public MSGI::TMessage<CMsgUFYWorkFeedStateChanged, "CMsgUFYWorkFeedStateChanged", 8,
                                                          MSGI::RetainsLast<MMU::CRcPtr<CMsgUFYWorkFeedStateChanged>>>,
                                    public NPXI::CWorkFeedMapping {
public:
    class CMsgUFYWorkFeedStateChangedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(std::optional<int32_t> workFeedSteps, std::optional<double> workFeedMm,
                      const UFYMapping& mapping) {
            return sendNew(workFeedSteps, workFeedMm, mapping);
        }
    };
    class CMsgUFYWorkFeedStateChangedReceiver : public Receiver {
    public:
        virtual void onMsgUFYWorkFeedStateChanged(const CMsgUFYWorkFeedStateChanged& message) = 0;
    };

    CMsgUFYWorkFeedStateChanged() = default;
    CMsgUFYWorkFeedStateChanged(std::optional<int32_t> workFeedSteps, std::optional<double> workFeedMm,
                                const UFYMapping& mapping)
        : CWorkFeedMapping(mapping), workFeedSteps_(workFeedSteps), workFeedMm_(workFeedMm) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUFYWorkFeedStateChangedReceiver*>(receiver)->onMsgUFYWorkFeedStateChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    MMU::CRcPtr<CMsgUFYWorkFeedStateChanged> getRetained() const {
        return MMU::CRcPtr<CMsgUFYWorkFeedStateChanged>(const_cast<CMsgUFYWorkFeedStateChanged*>(this));
    }

    std::optional<int32_t> getWorkFeedSteps() const { return workFeedSteps_.get(); }
    std::optional<double> getWorkFeedMm() const { return workFeedMm_.get(); }

    // The last delivered state; null before the first.
    static MMU::CRcPtr<CMsgUFYWorkFeedStateChanged> getLastMessage() {
        return getLast().value_or(MMU::CRcPtr<CMsgUFYWorkFeedStateChanged>());
    }
    // The last state's "WorkFeedMm"; nullopt without a state or when it is null.
    static std::optional<double> getLastWorkFeedMm();

private:
    NPXI::CNullableSteps workFeedSteps_;
    FFYI::CNullableMm workFeedMm_;
};

}  // namespace UFYI
