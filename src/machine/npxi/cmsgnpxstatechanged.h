#pragma once
// The needle position X axis's position in steps (unknown until the axis has
// moved) and its mapping between steps and mm. The class keeps the last sound
// state it delivered, so that any thread converts through it.
#include <cstdint>
#include <optional>
#include <string>

#include "mmu/crcptr.h"
#include "msgi/tmessage.h"
#include "npxi/cnullablesteps.h"

namespace NPXI {

// The linear mapping of the axis: MinSteps..MaxSteps <-> MinMm..MaxMm, with
// StepOrg and MmOrg denoting the same point.
struct NPXMapping {
    int32_t minSteps = 0;
    int32_t maxSteps = 0;
    float minMm = 0.0f;
    float maxMm = 0.0f;
    int32_t stepOrg = 0;
    float mmOrg = 0.0f;

    // Equal ends or a value that is not finite.
    bool isDegenerate() const;
    // Rounded half away from zero; nullopt for a value that is not finite.
    std::optional<int32_t> mmToSteps(double mm) const;
    float stepsToMm(int32_t steps) const;
    // Whether the axis can travel to the step position: its range, both ends included.
    bool reaches(int64_t steps) const;
    // Empty when the axis reaches the step position, else why a move there (named by what) is refused.
    std::string refusalOf(const std::string& what, int64_t steps) const;
    // The same for a position in mm; a value that is not finite is refused too.
    std::string refusalOfMm(const std::string& what, double mm) const;
};

class CMsgNPXStateChanged : public MSGI::TMessage<CMsgNPXStateChanged, "CMsgNPXStateChanged", 8,
                                                  MSGI::RetainsLast<MMU::CRcPtr<CMsgNPXStateChanged>>> {
public:
    class CMsgNPXStateChangedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(std::optional<int32_t> positionSteps, const NPXMapping& mapping) {
            return sendNew(positionSteps, mapping);
        }
    };
    class CMsgNPXStateChangedReceiver : public Receiver {
    public:
        virtual void onMsgNPXStateChanged(const CMsgNPXStateChanged& message) = 0;
    };

    CMsgNPXStateChanged() = default;
    CMsgNPXStateChanged(std::optional<int32_t> positionSteps, const NPXMapping& mapping)
        : positionSteps_(positionSteps), mapping_(mapping) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgNPXStateChangedReceiver*>(receiver)->onMsgNPXStateChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // Inside the delivery: a sound state becomes the last state; one with a
    // degenerate mapping is delivered but not kept (Error trace).
    MSGI::Admission admit();
    MMU::CRcPtr<CMsgNPXStateChanged> getRetained() const {
        return MMU::CRcPtr<CMsgNPXStateChanged>(const_cast<CMsgNPXStateChanged*>(this));
    }

    std::optional<int32_t> getPositionSteps() const { return positionSteps_.get(); }
    int32_t getMinSteps() const { return mapping_.minSteps; }
    int32_t getMaxSteps() const { return mapping_.maxSteps; }
    float getMinMm() const { return mapping_.minMm; }
    float getMaxMm() const { return mapping_.maxMm; }
    int32_t getMappingStepOrg() const { return mapping_.stepOrg; }
    float getMappingMmOrg() const { return mapping_.mmOrg; }
    const NPXMapping& getMapping() const { return mapping_; }

    // The last kept state; null before the first.
    static MMU::CRcPtr<CMsgNPXStateChanged> getLastMessage() {
        return getLast().value_or(MMU::CRcPtr<CMsgNPXStateChanged>());
    }
    // Through the last state; nullopt without one (or for a value not finite).
    static std::optional<int32_t> mmToSteps(double mm);
    static std::optional<float> stepsToMm(int32_t steps);
    // Tests only: forgets the last state.
    static void resetLastForTest() { channel().resetForTest(); }

private:
    CNullableSteps positionSteps_;
    NPXMapping mapping_;
};

}  // namespace NPXI
