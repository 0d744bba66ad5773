#include "tcs/clogfileenabler.h"

#include "tcs/clogtofilecontroller.h"

namespace TCS {

void CLogFileEnabler::onMsgTCSEnableLogToFile(const CMsgTCSEnableLogToFile& message) {
    controller_->setEnabled(message);
}

}  // namespace TCS
