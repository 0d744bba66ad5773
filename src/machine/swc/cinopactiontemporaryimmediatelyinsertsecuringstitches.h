#pragma once
// The securing-on-demand key: the controller inserts securing stitches by the
// // mode SEW_SECURING_STITCH_MODE_ON_DEMAND.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpActionTemporaryImmediatelyInsertSecuringStitches : public CInOperation {
public:
    explicit CInOpActionTemporaryImmediatelyInsertSecuringStitches(ISewingController* controller);

    void trigger() override;
};

}  // namespace SWC
