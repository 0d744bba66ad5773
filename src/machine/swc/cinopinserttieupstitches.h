#pragma once
// Tie-up stitches requested by the machine (TQX_TIE_UP_STITCHES) or by the
// // pattern (SEW_TIE_UP_STITCHES).
#include "pari/cmsgparparameterchanged.h"
#include "swc/cinoperation.h"

namespace SWC {

class CInOpInsertTieUpStitches : public CInOperation,
                                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    explicit CInOpInsertTieUpStitches(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
