#include "ccv/ccvthreadlesshandler.h"

#include "ccv/ccvparameters.h"

namespace CCV {

namespace {
const int32_t kSubscribedTools[] = {kStitchPlateName, kNeedleName, kEbyUseCuttingTool, kEbyLayerMode};

// False when the text parameter names "PUNCH"; a value that is no text is ignored.
bool isNotPunch(int32_t id) {
    const CCurrentValue value(id);
    return value.text() == nullptr || *value.text() != "PUNCH";
}
}  // namespace

CCVThreadlessHandler::CCVThreadlessHandler() {
    for (int32_t id : kSubscribedTools) subscribe(id);
}

CCVThreadlessHandler::~CCVThreadlessHandler() {
    for (int32_t id : kSubscribedTools) subscribe(id, false);
}

bool CCVThreadlessHandler::isThreadedToolSet() {
    if (!isNotPunch(kStitchPlateName) || !isNotPunch(kNeedleName)) return false;
    int32_t runMode = 0;
    int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    if (runMode != 1) return true;
    const CCurrentValue cutting(kEbyUseCuttingTool);
    if (cutting.hasValue() && cutting.get()->asLong() > 0) return false;
    const CCurrentValue layer(kEbyLayerMode);
    if (layer.hasValue()) {
        const int32_t mode = layer.get()->asLong();
        if ((mode >= 1 && mode <= 9) || mode == 21) return false;
    }
    return true;
}

void CCVThreadlessHandler::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) {
    sendBool(kThreadlessStitching, !isThreadedToolSet());
}

void CCVThreadlessHandler::onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) {
    int32_t mode = message.getRunMode();
    if (mode == 6) mode = 0;  // stitch regulator sewing counts as sewing
    if (mode != 0 && mode != 1) return;
    const bool threaded = isThreadedToolSet();
    if (lastRunMode_ != mode) {
        // Entering only ever switches threadless stitching off.
        if (threaded) sendBool(kThreadlessStitching, false);
    } else if (!threaded) {
        sendBool(kThreadlessStitching, true);
    }
    lastRunMode_ = mode;
}

}  // namespace CCV
