#pragma once
// Starts and ends the recording of the measured length for the segment in
// scope of SEW_LMS_CURRENT_LENGTH: zeroes the length and its correction and
// tells the length-measurement updater.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpLMSCurrentLength : public COutOperation {
public:
    explicit COutOpLMSCurrentLength(ISewingController* controller);

    void onCLChangeScope(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

    void handleEnterRecordableSegment();
    // The recorded lengths of the current pattern's segments, at Info.
    void traceLMSCurrentLength();
};

}  // namespace SWC
