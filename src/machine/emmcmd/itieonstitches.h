#pragma once
// Records whether tie-up stitches were enabled for a start of the main drive;
// the machine's report that the stitches are tied on clears the record.
#include "umsi/cmsgumsimmediatelybeforestart.h"

namespace EMMCmd {

class ITieOnStitches : public UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver {
public:
    ~ITieOnStitches() override = default;
    // Clears the record when TQX_TIED_ON is published true.
    void checkTiedOn();
    bool areStitchesTiedOn() const { return myStitchesAreTiedOn; }

protected:
    bool myStitchesAreTiedOn = false;
};

}  // namespace EMMCmd
