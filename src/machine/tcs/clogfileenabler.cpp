#include "tcs/clogfileenabler.h"

#include "tcs/clogtofilecontroller.h"

namespace TCS {

void CLogFileEnabler::onMsgTCSEnableLogToFile(CMsgTCSEnableLogToFile* message) { controller_->setEnabled(message); }

}  // namespace TCS
