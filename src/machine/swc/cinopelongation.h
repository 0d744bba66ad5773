#pragma once
// Writes an elongation factor while the machine stands; the size factor
// // follows the whole-number elongation.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpElongation : public CInOperation {
public:
    explicit CInOpElongation(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;

private:
    void write(const ParameterPtr& parameter);
};

}  // namespace SWC
