#pragma once
// Maps a permanent reverse iteration request onto permanent reverse sewing.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPermanentReverseIteration : public CInOperation {
public:
    explicit CInOpPermanentReverseIteration(ISewingController* controller);
};

}  // namespace SWC
