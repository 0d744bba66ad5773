#pragma once
// Moves the sewing position back to the start of the pattern or combination.
#include <cstdint>

#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICSew {

class CUIActionSewRewindToStart : public UICI::IUIThing, public UICI::IUIAction {
public:
    CUIActionSewRewindToStart() = default;

    // Retains the action; terminate releases it.
    bool create() override;
    void terminate() override;
    // False, with a trace record, while there is no message bus.
    bool isStarted();
    // Posts its message to the sewing controller; the value is not used.
    void performWithValue(float value) override;
};

}  // namespace UICSew
