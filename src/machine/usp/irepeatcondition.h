#pragma once
// Decides whether a combination, pattern or segment is sewn once more; shared
// through counted pointers. The counters live in the linked parameters' TEMP
// layers, so they survive a rebuilt condition.
#include <cstdint>

#include "mmu/crcptr.h"
#include "usp/ioperand.h"

namespace USP {

class IRepeatCondition {
public:
    explicit IRepeatCondition(const char* name) : name_(name) {}
    IRepeatCondition(const IRepeatCondition&) = delete;
    IRepeatCondition& operator=(const IRepeatCondition&) = delete;

    virtual ~IRepeatCondition() = default;
    // A flag that only the compared condition keeps.
    virtual bool getFlag() { return false; }
    // True when no further repetition is wanted.
    virtual bool isFulfilled() = 0;
    // isFulfilled as it would be with an extra amount.
    virtual bool isFulfilledWith(const double&) { return false; }
    // Brings the counters back to their start.
    virtual void reset() = 0;
    virtual void setFlag(bool) {}
    virtual void traceState() = 0;
    // One pass is done; true when the element should publish its state outputs.
    virtual bool advance() = 0;

    // While one lives, the conditions evaluated on its thread tell nothing of what they found: a walk
    // ahead of the sewing walk only plans, and a length it finds reached is no row's end.
    class Quiet {
    public:
        Quiet() { ++depth_; }
        ~Quiet() { --depth_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;
        static bool active() { return depth_ > 0; }

    private:
        static inline thread_local int32_t depth_ = 0;
    };

    // Counted pointer protocol; a full count is fatal.
    void addReference();
    void addRef() { addReference(); }
    void release();
    uint16_t getUseCount() const { return useCount_; }
    const char* getName() const { return name_; }

protected:
    using COperandPtr = MMU::CRcPtr<IOperand>;
    using CConditionPtr = MMU::CRcPtr<IRepeatCondition>;

    // The operand when it is present and, with kinds, of one of the two kinds.
    static COperandPtr accept(const COperandPtr& operand, int32_t kind1 = 0, int32_t kind2 = 0);
    static COperandPtr acceptLink(const COperandPtr& operand) {
        return accept(operand, IOperand::CONTROL_LINK, IOperand::MACHINE_CONTROL_LINK);
    }
    // The linked parameter's TEMP value (counting lower layers) as a long;
    // false when the operand, its parameter or the value is missing.
    static bool valueOf(const COperandPtr& operand, int32_t& value);
    static bool hasParameter(const COperandPtr& operand);
    // Replaces the linked parameter's TEMP value (clamped to its limits).
    static void setValue(const COperandPtr& operand, int32_t value);

private:
    uint16_t useCount_ = 0;
    const char* name_;
};

}  // namespace USP
