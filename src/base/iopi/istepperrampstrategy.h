#pragma once
// A node of a stepper ramp strategy tree: a serialisable object that turns a
// step count and a time budget into step times, pauses, repeat blocks and
// current-table commands for a receiver. Trees are shared through CRcPtr and
// must not change after their first use.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "mmu/crcptr.h"
#include "seri/icomplextype.h"

namespace IOPI {

class IStepperRampStrategy : public SERI::IComplexType {
public:
    // A motor current table: signed 32-bit entries.
    using CurrentTable = std::vector<int32_t>;

    // The receiver of a ramp. Strategies open and close blocks with beginBlock
    // and endBlock, so only the outermost block of a nesting reaches it.
    class IStepperRampCB {
    public:
        virtual ~IStepperRampCB() = default;
        virtual void endCommandBlock() {}
        // A pause; strategies send at most 10000 us per call.
        virtual void addDelayUs(int32_t us) { (void)us; }
        // Receivers that cannot reverse must override this; the base is fatal.
        virtual void invertDirection();
        // The steps of the block are played repeat times (1 to 255).
        virtual void beginCommandBlock(int32_t repeat) { (void)repeat; }
        virtual void setCurrentTable(const CurrentTable& table, uint16_t index, IStepperRampStrategy* source) {
            (void)table, (void)index, (void)source;
        }
        virtual void addStepTimeUs(uint16_t us) { (void)us; }
        virtual void useCurrentTable(uint16_t index) { (void)index; }
        virtual void useCurrentTableItemIndex(const uint32_t& item) { (void)item; }
        virtual void setStepDivisor(uint16_t divisor) { (void)divisor; }

        // Raises the depth; only the outermost block reaches beginCommandBlock.
        void beginBlock(int32_t repeat);
        // Lowers the depth (fatal below 0); closing the outermost calls endCommandBlock.
        void endBlock();
        int32_t getDepth() const { return depth_; }

    protected:
        void resetDepth() { depth_ = 0; }

    private:
        int32_t depth_ = 0;
    };

    IStepperRampStrategy() = default;
    ~IStepperRampStrategy() override = default;
    IStepperRampStrategy(const IStepperRampStrategy&) = delete;
    IStepperRampStrategy& operator=(const IStepperRampStrategy&) = delete;

    // Reads the attributes with the reading flag set, then resolves the names
    // of the tree against this node.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    // "StrategyName".
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Subtracts from steps the steps made (backward steps add) and from timeUs
    // the time they take; with a receiver it also emits the motion.
    virtual void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) = 0;
    // The steps reserved in a parent (0: whatever remains).
    virtual int32_t getStepCount() { return 0; }
    virtual void resolveReferences(IStepperRampStrategy* root) { (void)root; }
    // This node or the first of its subtree with that "StrategyName".
    virtual MMU::CRcPtr<IStepperRampStrategy> findByName(const std::string& name);
    // False when the subtree holds a node that the data left unusable (an
    // unresolved name, a missing strategy, a table out of its bounds); such a
    // node generates nothing. Each such node was traced at level 2.
    virtual bool isComplete() { return true; }

    const std::string& getStrategyName() const { return name_; }
    void setStrategyName(const std::string& name) { name_ = name; }

    void addRef() { count_.fetch_add(1, std::memory_order_relaxed); }
    void release() {
        if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

protected:
    bool isReading() const { return reading_; }

private:
    std::string name_;
    bool reading_ = false;
    uint16_t id_ = 1;
    std::atomic<uint32_t> count_{0};
};

using CStepperRampStrategyPtr = MMU::CRcPtr<IStepperRampStrategy>;

}  // namespace IOPI
