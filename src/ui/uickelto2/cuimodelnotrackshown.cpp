/*
 * Decides visibility afresh on each call by asking the observed tracker for its tracks; the
 * constructor and destructor only exchange which tracker is observed.
 */
#include "uickelto2/cuimodelnotrackshown.h"

#include "uicutil/cuiparamtracker.h"

namespace UICKelto2 {

CUIModelNoTrackShown::CUIModelNoTrackShown(UICUtil::CUIParamTracker* tracker) {
    UIF::exchangeObserved(tracker_, tracker, this);
}

CUIModelNoTrackShown::~CUIModelNoTrackShown() {
    UIF::exchangeObserved(tracker_, static_cast<UICUtil::CUIParamTracker*>(nullptr), this);
}

bool CUIModelNoTrackShown::isVisible() {
    if (tracker_ == nullptr) return true;
    // The first active track settles the answer. A null model counts as switched off, so zero
    // tracks, or only null ones, give true.
    for (size_t i = 0; i < tracker_->trackCount(); ++i)
        if (UIF::CUIFPresentationModel* track = tracker_->modelForValue(static_cast<float>(i));
            track != nullptr && track->isActive())
            return false;
    return true;
}

}  // namespace UICKelto2
