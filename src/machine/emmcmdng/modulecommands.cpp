#include "emmcmdng/modulecommands.h"

namespace EMMCmdNG {

void clearPublishedErrorCode(EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender& sender) {
    const MMU::CRcPtr<EBYI::CMsgEBYErrorCode> last = EBYI::CMsgEBYErrorCode::getLastMessage();
    if (last.isNull() || last->getErrorCode() != kErrorNone) sender.send(kErrorNone);
}

}  // namespace EMMCmdNG
