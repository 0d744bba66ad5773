/*
 * Compares the wanted position with the last hoop status and sends a move only if they differ,
 * except for the hoop-position operation, which skips that comparison. A skipped move returns
 * eSucceeded at once, while ePending means that a request went out. Its answers go through the
 * evaluation in CMoveNGModule, with the length set when the request was made.
 */
#include "emmcmdng/cmovemoduletoreferenceposition.h"

#include "ebyi/cmsgebyhoopstatus.h"
#include "emmcmdng/cebyparameteraccess.h"
#include "emmcmdng/cmovengmodule.h"
#include "pari/paramids.h"

namespace EMMCmdNG {

namespace {
constexpr int32_t kReferenceMoveFootName = PARI::TQX_PRESSER_FOOT_NAME;
}

bool CMoveModuleToReferencePosition::isMoveNeeded(int32_t x, int32_t y) {
    std::string foot;
    // Tested first, so this foot forces a move even at the right position. If the name cannot be
    // read, the hoop status decides.
    if (CEbyParameterAccess::readString(kReferenceMoveFootName, foot) && foot == "93") return true;
    const MMU::CRcPtr<EBYI::CMsgEBYHoopStatus> last = EBYI::CMsgEBYHoopStatus::getLastMessage();
    if (last.isNull()) return true;
    // One differing axis is enough: with 100/200 reported, a request for 100/201 moves.
    return x != last->getPosInHoopX() || y != last->getPosInHoopY();
}

EMMCmd::ECmdState CMoveModuleToReferencePosition::evaluateResponse(const std::string& answer) {
    return CMoveNGModule::evaluateAnswer(answer, answerSize_, *this, *this, "CMoveModuleToReferencePosition",
                                         EMMCmd::eAcknowledged);
}

EMMCmd::ECmdState CMoveModuleToReferencePosition::executeCmd(int32_t x, int32_t y, bool hoopMove) {
    if (!isMoveNeeded(x, y)) return EMMCmd::eSucceeded;
    answerSize_ = 8;
    return sendRequest(CMoveNGModule::getInstance()->createMoveRequest(x, y, hoopMove));
}

EMMCmd::ECmdState CMoveModuleToReferencePosition::executeCmd(int32_t x, int32_t y, int32_t parameter1,
                                                             int32_t parameter2, int32_t parameter3) {
    if (!isMoveNeeded(x, y)) return EMMCmd::eSucceeded;
    answerSize_ = 9;
    return sendRequest(CMoveNGModule::getInstance()->createExtMoveRequest(x, y, parameter1, parameter2, parameter3));
}

EMMCmd::ECmdState CMoveModuleToReferencePosition::executeHoopPositionCmd(int32_t x, int32_t y) {
    answerSize_ = 8;
    return sendRequest(CMoveNGModule::getInstance()->createMoveRequest(x, y, true));
}

EMMCmd::ECmdState CMoveModuleToReferencePosition::sendRequest(const std::string& request) {
    // A position outside the module's range fails here without a trace or an error code.
    if (request.empty()) return EMMCmd::eFailed;
    EBYI::CMsgEBYSendData::CMsgEBYSendDataSender::send(request, 1);
    return EMMCmd::ePending;
}

}  // namespace EMMCmdNG
