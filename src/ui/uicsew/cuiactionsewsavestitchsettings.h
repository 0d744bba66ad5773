#pragma once
// Stores the current stitch settings as the user's.
#include <cstdint>

#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICSew {

class CUIActionSewSaveStitchSettings : public UICI::IUIThing, public UICI::IUIAction {
public:
    CUIActionSewSaveStitchSettings() = default;

    // Retains the action; terminate releases it.
    bool create() override;
    void terminate() override;
    // False, with a trace record, while there is no message bus.
    bool isStarted();
    // Posts its message to the sewing controller; the value is not used.
    void performWithValue(float value) override;
};

}  // namespace UICSew
