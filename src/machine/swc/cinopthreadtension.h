#pragma once
// Writes a requested thread tension and hands it to the sewing worker.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpThreadTension : public CInOperation {
public:
    explicit CInOpThreadTension(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
