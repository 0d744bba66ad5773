#pragma once
// The securing key: inserts securing stitches on demand.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpActionTemporaryImmediatelyInsertSecuringStitches : public CInOperation {
public:
    explicit CInOpActionTemporaryImmediatelyInsertSecuringStitches(ISewingController* controller);
};

}  // namespace SWC
