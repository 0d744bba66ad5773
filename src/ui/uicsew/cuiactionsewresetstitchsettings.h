#pragma once
// Returns the combination's stitch settings to the user's stored ones.
#include <cstdint>

#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICSew {

class CUIActionSewResetStitchSettings : public UICI::IUIThing, public UICI::IUIAction {
public:
    static constexpr int32_t kUserLayer = 1;

    CUIActionSewResetStitchSettings() = default;

    // Retains the action; terminate releases it.
    bool create() override;
    void terminate() override;
    // False, with a trace record, while there is no message bus.
    bool isStarted();
    // Posts its message to the sewing controller; the value is not used.
    void performWithValue(float value) override;
};

}  // namespace UICSew
