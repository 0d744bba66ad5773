#pragma once
// When the processor reports a recording pass as finished
// (SEW_RECORDING_OF_PATTERN_IS_FINISHED), a recording length-control mode
// turns into its replay mode.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpRecordingFinished : public COutOperation {
public:
    explicit COutOpRecordingFinished(ISewingController* controller);

    void onSOChangeValue(int32_t id) override;
};

}  // namespace SWC
