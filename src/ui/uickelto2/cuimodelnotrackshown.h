#pragma once
// Visible while none of a tracker's tracks is switched on: the tracks page's word that its graph
// stands empty. It observes the tracker, which notifies on every switch.
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifmodelcb.h"

namespace UICUtil {
class CUIParamTracker;
}  // namespace UICUtil

namespace UICKelto2 {

class CUIModelNoTrackShown : public UIF::CUIFDefaultPresentationModel, public UIF::CUIFModelCB {
public:
    // Without a tracker it is always visible.
    explicit CUIModelNoTrackShown(UICUtil::CUIParamTracker* tracker);
    ~CUIModelNoTrackShown() override;
    bool isVisible() override;
    void modelChanged() override { notifyObservers(); }

private:
    UICUtil::CUIParamTracker* tracker_ = nullptr;
};

}  // namespace UICKelto2
