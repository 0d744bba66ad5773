#pragma once
// Keeps "TQX_THREADLESS_STITCHING" in line with tools that sew without thread
// (punch needle or plate; in embroidery the cutting tool and the tool layer modes).
#include <cstdint>

#include "maci/cmsgmacsystemmodechanged.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"

namespace CCV {

class CCVThreadlessHandler : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                             public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver {
public:
    // Subscribes to plate and needle names, cutting tool and layer mode.
    CCVThreadlessHandler();
    ~CCVThreadlessHandler() override;

    static bool isThreadedToolSet();
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) override;

private:
    int32_t lastRunMode_ = 9;  // no mode
};

}  // namespace CCV
