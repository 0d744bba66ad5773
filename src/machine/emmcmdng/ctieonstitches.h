#pragma once
// The tie-on marker: a participant of the main drive's before-start
// confirmation that records a start with tie-up stitches enabled.
#include "emmcmd/itieonstitches.h"

namespace EMMCmdNG {

class CTieOnStitches : public EMMCmd::ITieOnStitches {
public:
    // Subscribes and registers as a participant that must answer.
    CTieOnStitches();
    // Deregisters.
    ~CTieOnStitches() override;

    void onMsgUMSImmediatelyBeforeStart(const UMSI::CMsgUMSImmediatelyBeforeStart& message) override;
};

}  // namespace EMMCmdNG
