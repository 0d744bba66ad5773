#pragma once
// The sewing advice: the fabrics and techniques the advice window offers. For now only its
// place among the sewing sub-application's things; its content comes later.
#include "uici/iuithing.h"
#include "uif/cuifvaluemodel.h"

namespace UICSew {

class CUICSewControl;

class CUICSewMuseGuide : public UIF::CUIFValueModel, public UICI::IUIThing {
public:
    // Fatal for a null control.
    explicit CUICSewMuseGuide(CUICSewControl* control);

    // Retains the model; terminate releases it.
    bool create() override;
    void terminate() override;
    // Starts a new consultation.
    void resetReceiverBinding() {}

    CUICSewControl* sewControl() const { return control_; }

private:
    CUICSewControl* control_;
};

}  // namespace UICSew
