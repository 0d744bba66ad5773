#pragma once
// The break key: ends the current pattern through the securing chain.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpFunctionChainPatternTemporaryBreakAtEnd : public CInOperation {
public:
    explicit CInOpFunctionChainPatternTemporaryBreakAtEnd(ISewingController* controller);
};

}  // namespace SWC
