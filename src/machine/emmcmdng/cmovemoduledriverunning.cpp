/*
 * Has CMoveNGModule turn a hoop position into a move request, sends it and judges the answers
 * through the evaluation the move classes share. executeCmd must come first, because the answer
 * length it sets is what evaluateResponse passes on when the module acknowledges. Both overloads
 * end in sendRequest, which gives ePending once the request is out.
 */
#include "emmcmdng/cmovemoduledriverunning.h"

#include "emmcmdng/cmovengmodule.h"
#include "emmcmdng/emmcmdngtrace.h"

namespace EMMCmdNG {

EMMCmd::ECmdState CMoveModuleDriveRunning::evaluateResponse(const std::string& answer) {
    return CMoveNGModule::evaluateAnswer(answer, answerSize_, *this, *this, "CMoveModuleDriveRunning",
                                         EMMCmd::eAcknowledged);
}

EMMCmd::ECmdState CMoveModuleDriveRunning::executeCmd(int32_t x, int32_t y, int32_t parameter1, int32_t parameter2,
                                                      int32_t parameter3) {
    // The answer to the extended request is awaited with one byte more than the 8 of the plain
    // one.
    answerSize_ = 9;
    return sendRequest(CMoveNGModule::getInstance()->createExtMoveRequest(x, y, parameter1, parameter2, parameter3));
}

EMMCmd::ECmdState CMoveModuleDriveRunning::executeCmd(int32_t x, int32_t y) {
    answerSize_ = 8;
    return sendRequest(CMoveNGModule::getInstance()->createMoveRequest(x, y, true));
}

EMMCmd::ECmdState CMoveModuleDriveRunning::sendRequest(const std::string& request) {
    if (request.empty()) {
        trace(TCSI::TL_ERROR, "CMoveModuleDriveRunning::executeCmd(): module-coordinates are invalid!");
        return EMMCmd::eFailed;
    }
    EBYI::CMsgEBYSendData::CMsgEBYSendDataSender::send(request, 1);
    return EMMCmd::ePending;
}

}  // namespace EMMCmdNG
