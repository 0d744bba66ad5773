#include "emmcmdng/cgetebyhooptype.h"

#include "ebyi/iebyhoop.h"
#include "emmcmd/imoduleeepromparameters.h"

namespace EMMCmdNG {

void CGetEbyHoopType::executeCmd() {
    send(std::string("F"), 2);
    state_ = EMMCmd::ePending;
}

EMMCmd::ECmdState CGetEbyHoopType::evaluateResponse(const std::string& answer) {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr || answer.size() < 2 || answer[0] != 'f') return EMMCmd::eFailed;
    const auto code = static_cast<uint8_t>(static_cast<uint8_t>(answer[1]) & 0x0F);
    const bool changed = code != lastHoopCode_;
    lastHoopCode_ = code;
    hoop->setHoopType(code);
    EMMCmd::IModuleEepromParameters* parameters = EMMCmd::IModuleEepromParameters::getInstance();
    if (changed) parameters->onHoopTypeChanged();
    return EMMCmd::eSucceeded;
}

}  // namespace EMMCmdNG
