#pragma once
// Moves one pattern of the combination while the user moves patterns
// // (multi-pattern move).
#include "swc/cinoperation.h"

namespace SWC {

class CInOpChangePatternOffset : public CInOperation {
public:
    explicit CInOpChangePatternOffset(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
    virtual void applyChangePatternOffset(const ConstParameterPtr& parameter);
};

}  // namespace SWC
