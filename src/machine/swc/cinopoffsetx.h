#pragma once
// Writes a lateral offset of the pattern while a lateral change is allowed.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpOffsetX : public CInOperation {
public:
    explicit CInOpOffsetX(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
    void onParamChangedRelative(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
