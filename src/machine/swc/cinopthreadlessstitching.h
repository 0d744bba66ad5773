#pragma once
// Switches the conditions of threadless stitching on and off.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpThreadlessStitching : public CInOperation {
public:
    explicit CInOpThreadlessStitching(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
