#pragma once
// Records a maintenance note and resets the stitches since the last maintenance.
// The five notes SRC_MAINTENANCE1 to 5 are a ring: the note goes into the first
// slot without a value, and the slot after it is emptied.
#include <cstdint>

#include "pari/cmsgparchangeparameter.h"
#include "pari/paramids.h"
#include "uici/iuiaction.h"

namespace UICSrc {

class CUIActionResetServiceStitches : public UICI::IUIAction {
public:
    static constexpr int32_t kFirstNote = PARI::SRC_MAINTENANCE1;
    static constexpr int32_t kLastNote = PARI::SRC_MAINTENANCE5;
    static constexpr int32_t kStitchesOverMaintenance = 252;

    // Shows the text box on the free slot (modal); nothing when every slot holds a note.
    void performWithValue(float value) override;

private:
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender sender_;
};

}  // namespace UICSrc
