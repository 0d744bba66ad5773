#pragma once
// The measured length SEW_LMS_CURRENT_LENGTH: a relative value (a delta in
// millimetres from the length-measurement link) goes to the length-measurement
// updater; an absolute one is not handled.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpLMSSensor : public CInOperation {
public:
    explicit CInOpLMSSensor(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
    void onParamChangedRelative(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
