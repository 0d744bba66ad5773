#pragma once
// Receives CMsgTCSEnableLogToFile for the log-to-file controller.
#include "tcs/cmsgtcsenablelogtofile.h"

namespace TCS {

class CLogToFileController;

class CLogFileEnabler : public CMsgTCSEnableLogToFile::CMsgTCSEnableLogToFileReceiver {
public:
    explicit CLogFileEnabler(CLogToFileController* controller) : controller_(controller) {}
    void onMsgTCSEnableLogToFile(const CMsgTCSEnableLogToFile& message) override;

private:
    CLogToFileController* controller_;
};

}  // namespace TCS
