#pragma once
// Writes the presser-foot pressure: the dedicated pressure of the pattern when
// // the user has set it, else the pattern's regular one.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPresserFootPressure : public CInOperation {
public:
    explicit CInOpPresserFootPressure(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
