#pragma once
// The presser foot reached its sewing position.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPresserFootPositionObserver : public CInOperation {
public:
    explicit CInOpPresserFootPositionObserver(ISewingController* controller);
};

}  // namespace SWC
