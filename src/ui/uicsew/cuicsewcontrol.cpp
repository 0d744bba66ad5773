#include "uicsew/cuicsewcontrol.h"

#include "framework/omthread.h"
#include "uicsew/uicsewtrace.h"

namespace UICSew {

CUICSewControl::CUICSewControl(OMThread* thread) : thread_(thread) {}

CUICSewControl::~CUICSewControl() = default;

void CUICSewControl::onMsgSWCSelectPattern(SWCI::CMsgSWCSelectPattern* message) {
    selectPatternByNumber(message->getNr());
}

bool CUICSewControl::selectPatternByNumber(int32_t) { return false; }

void CUICSewControl::openDefaultCategory(int32_t, bool) {}

}  // namespace UICSew
