#pragma once
// Clears the temporary stitch settings: of every pattern when all are selected, else of the
// selected one.
#include <cstdint>

#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICSew {

class CUICSewControl;

class CUIActionSewClearStitchSettings : public UICI::IUIThing, public UICI::IUIAction {
public:
    static constexpr int32_t kTempLayer = 2;

    explicit CUIActionSewClearStitchSettings(CUICSewControl* control) : control_(control) {}

    // Retains the action; terminate releases it.
    bool create() override;
    void terminate() override;
    // False, with a trace record, while there is no message bus.
    bool isStarted();
    // Posts its message to the sewing controller; the value is not used.
    void performWithValue(float value) override;

private:
    CUICSewControl* control_;
};

}  // namespace UICSew
