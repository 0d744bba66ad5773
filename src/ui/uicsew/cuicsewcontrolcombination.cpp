/*
 * Answers the control's questions about the combination by passing them to the snapshot it was
 * built with. It keeps no data besides that pointer, so the snapshot has to outlive it, and a
 * change in the snapshot shows at the next call.
 */
#include "uicsew/cuicsewcontrolcombination.h"

#include "fatal/assertionfailed.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchsnapshotpattern.h"

namespace UICSew {

CUICSewControlCombination::CUICSewControlCombination(CUICSewStitchSnapshotCombination* snapshot) : snapshot_(snapshot) {
    TQX_CHECK(snapshot != nullptr);
}

int32_t CUICSewControlCombination::selection() { return snapshot_->selection(); }

bool CUICSewControlCombination::allSelected() { return snapshot_->allSelected(); }

bool CUICSewControlCombination::allPatternsSelected() { return snapshot_->isAllPatternsSelected(); }

// Highest pattern index, not the count: three patterns give 2 and an empty combination gives -1.
int32_t CUICSewControlCombination::maximum() { return static_cast<int32_t>(snapshot_->patterns().size()) - 1; }

void CUICSewControlCombination::removePattern(int32_t index) { snapshot_->removePattern(index); }

void CUICSewControlCombination::keepRecentBalancedSegments(bool keep) { snapshot_->keepRecentBalancedSegments(keep); }

CUICSewControl::ParameterPtr CUICSewControlCombination::createImageParameter(int32_t width, int32_t height,
                                                                             bool sideways, bool keepAspect) {
    return snapshot_->createImageParameter(width, height, sideways, keepAspect);
}

CUICSewControl::ParameterPtr CUICSewControlCombination::createPatternThumbnail(int32_t width, int32_t height) {
    // With no pattern found for the selection, the picture of the whole combination stands in.
    if (CUICSewStitchSnapshotPattern* pattern = snapshot_->findPattern(snapshot_->selection()))
        return pattern->createThumbnailParameter(width, height);
    return snapshot_->createThumbnailParameter(width, height);
}

}  // namespace UICSew
