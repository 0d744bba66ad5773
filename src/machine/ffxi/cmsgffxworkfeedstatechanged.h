#pragma once
// The fabric feed X axis's position in steps (unknown until the axis has
// moved) and its mapping between steps and mm. The class keeps the last sound
// state it delivered, so that any thread converts through it.
#include <cstdint>
#include <optional>

#include "msgi/tmessage.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "npxi/cnullablesteps.h"

namespace FFXI {

// The stepper axes share the linear steps <-> mm mapping.
using FFXMapping = NPXI::NPXMapping;

struct FFXState {
    std::optional<int32_t> workFeedSteps;
    FFXMapping mapping;
};

class CMsgFFXWorkFeedStateChanged
    : public MSGI::TMessage<CMsgFFXWorkFeedStateChanged, "CMsgFFXWorkFeedStateChanged", 8> {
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
        : workFeedSteps_(workFeedSteps), mapping_(mapping) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgFFXWorkFeedStateChangedReceiver*>(receiver)->onMsgFFXWorkFeedStateChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // Inside the delivery: a sound state becomes the last state; one with a
    // degenerate mapping is delivered but not kept (Error trace).
    MSGI::Admission admit();

    std::optional<int32_t> getWorkFeedSteps() const { return workFeedSteps_.get(); }
    const FFXMapping& getMapping() const { return mapping_; }

    // The last kept state; nullopt before the first.
    static std::optional<FFXState> getLastState();
    // Through the last state; nullopt without one (or for a value not finite).
    static std::optional<int32_t> mmToSteps(double mm);
    static std::optional<float> stepsToMm(int32_t steps);
    // Tests only: forgets the last state.
    static void resetLastForTest();

private:
    NPXI::CNullableSteps workFeedSteps_;
    FFXMapping mapping_;
};

}  // namespace FFXI
