#pragma once
// The sewing control's view of the combination snapshot: the selection, the pattern count, the
// removal and the pictures the control and its storing ask for.
#include <cstdint>

#include "uicsew/cuicsewcontrol.h"

namespace UICSew {

class CUICSewStitchSnapshotCombination;

class CUICSewControlCombination : public CUICSewControl::ICombination {
public:
    using ParameterPtr = CUICSewControl::ParameterPtr;

    // Fatal for a null snapshot; the snapshot is not owned.
    explicit CUICSewControlCombination(CUICSewStitchSnapshotCombination* snapshot);

    int32_t selection() override;
    bool allSelected() override;
    bool allPatternsSelected() override;
    int32_t maximum() override;
    void removePattern(int32_t index) override;
    void keepRecentBalancedSegments(bool keep) override;
    ParameterPtr createImageParameter(int32_t width, int32_t height, bool sideways, bool keepAspect) override;
    ParameterPtr createPatternThumbnail(int32_t width, int32_t height) override;

private:
    CUICSewStitchSnapshotCombination* snapshot_;
};

}  // namespace UICSew
