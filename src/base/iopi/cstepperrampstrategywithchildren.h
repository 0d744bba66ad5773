#pragma once
// A strategy made of child strategies ("Strategies"), run in order: each child
// with a fixed step count gets exactly its share, a child with count 0 what
// the fixed ones leave over.
#include <cstdint>
#include <vector>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategyWithChildren : public IStepperRampStrategy {
public:
    void describeAttributes(SERI::ISerContext& context) override;
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;
    // The sum of the children's counts, cached after its first use.
    int32_t getStepCount() override;
    void resolveReferences(IStepperRampStrategy* root) override;
    MMU::CRcPtr<IStepperRampStrategy> findByName(const std::string& name) override;
    bool isComplete() override;

    void addChild(const CStepperRampStrategyPtr& child) { children_.push_back(child); }
    const std::vector<CStepperRampStrategyPtr>& getChildren() const { return children_; }

protected:
    // Each child's generate in order, without the share bookkeeping.
    void runChildren(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb);
    void clearChildren() { children_.clear(); }

private:
    int32_t stepCount_ = 0;
    std::vector<CStepperRampStrategyPtr> children_;
};

}  // namespace IOPI
