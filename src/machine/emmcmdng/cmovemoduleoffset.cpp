/*
 * Works out where the hoop must go to make up for changed correction offsets, sends that move and
 * holds the new offsets back until the module has arrived. executeCmd fills the pending values and
 * flags, and evaluateResponse publishes from them on success. Another executeCmd before the answer
 * replaces them.
 */
#include "emmcmdng/cmovemoduleoffset.h"

#include "ebyi/cmsgebyhoopstatus.h"
#include "emmcmdng/cebyparameteraccess.h"
#include "emmcmdng/cmoduleposition.h"
#include "emmcmdng/cmovengmodule.h"
#include "emmcmdng/emmcmdngtrace.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace EMMCmdNG {

namespace {
constexpr int32_t kOffsetMoveCorrectionX = PARI::EBY_MODULE_CORRECTION_OFFSET_X;
constexpr int32_t kOffsetMoveCorrectionY = PARI::EBY_MODULE_CORRECTION_OFFSET_Y;
}  // namespace

// Shifts the position by the old offset minus the new one: position 1000 with current offset 20
// and new offset 25 gives 1000 + 20 - 25 = 995. An unchanged or refused offset leaves position and
// flag alone, so this axis is neither shifted nor published.
void CMoveModuleOffset::applyCorrectionX(int32_t& positionX, int32_t offsetX) {
    const int32_t current = CEbyParameterAccess::getInstance()->getCorrectionOffsetX();
    if (offsetX == current) return;
    if (!CModulePosition::getInstance()->isXInRange(offsetX)) {
        trace(TCSI::TL_ERROR, "CMoveModuleOffset::executeCmd(): correction_offset_x out of range!");
        return;
    }
    positionX = positionX + current - offsetX;
    newCorrectionX_ = offsetX;
    correctionXChanged_ = true;
}

void CMoveModuleOffset::applyCorrectionY(int32_t& positionY, int32_t offsetY) {
    const int32_t current = CEbyParameterAccess::getInstance()->getCorrectionOffsetY();
    if (offsetY == current) return;
    if (!CModulePosition::getInstance()->isYInRange(offsetY)) {
        trace(TCSI::TL_ERROR, "CMoveModuleOffset::executeCmd(): correction_offset_y out of range!");
        return;
    }
    positionY = positionY + current - offsetY;
    newCorrectionY_ = offsetY;
    correctionYChanged_ = true;
}

EMMCmd::ECmdState CMoveModuleOffset::executeCmd(int32_t offsetX, int32_t offsetY) {
    const MMU::CRcPtr<EBYI::CMsgEBYHoopStatus> last = EBYI::CMsgEBYHoopStatus::getLastMessage();
    // The shift is relative to the hoop position reported last, so there is no starting point
    // before the first status.
    if (last.isNull()) {
        trace(TCSI::TL_ERROR, "CMoveModuleOffset::executeCmd(): unable to determine current-position!");
        return EMMCmd::eFailed;
    }
    int32_t x = last->getPosInHoopX();
    int32_t y = last->getPosInHoopY();
    // Without this reset a flag left by an earlier command would publish its offset after this
    // move.
    correctionXChanged_ = correctionYChanged_ = false;
    newCorrectionX_ = newCorrectionY_ = 0;
    applyCorrectionX(x, offsetX);
    applyCorrectionY(y, offsetY);
    // One accepted axis is enough to go on; the other keeps its reported coordinate. Asking for
    // the offsets already in force ends here as a failure.
    if (!correctionXChanged_ && !correctionYChanged_) return EMMCmd::eFailed;
    const std::string request = CMoveNGModule::getInstance()->createMoveRequest(x, y, true);
    if (request.empty()) {
        trace(TCSI::TL_ERROR, "CMoveModuleOffset::executeCmd(): module-coordinates are invalid!");
        return EMMCmd::eFailed;
    }
    EBYI::CMsgEBYSendData::CMsgEBYSendDataSender::send(request, 1);
    return EMMCmd::ePending;
}

EMMCmd::ECmdState CMoveModuleOffset::evaluateResponse(const std::string& answer) {
    const EMMCmd::ECmdState state =
        CMoveNGModule::evaluateAnswer(answer, answerSize_, *this, *this, "CMoveModuleOffset", EMMCmd::ePending);
    // An acknowledgement gives ePending and publishes nothing. An answer with status 0xF2 counts
    // as success, so the offsets are published then too.
    if (state == EMMCmd::eSucceeded) {
        if (correctionXChanged_) publish(kOffsetMoveCorrectionX, newCorrectionX_);
        if (correctionYChanged_) publish(kOffsetMoveCorrectionY, newCorrectionY_);
    }
    return state;
}

void CMoveModuleOffset::publish(int32_t id, int32_t value) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(value))));
}

}  // namespace EMMCmdNG
