#include "usp/cswccmdsupplierregularsewing.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "usp/cprocessor.h"
#include "usp/cuspmanager.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

RcCommandPtr CSwcCmdSupplierRegularSewing::getNextCommand() {
    restoringAtNewest = false;
    RcCommandPtr command;
    CProcessor* processor = CUspManager::instance()->getProcessor();
    if (!itsHistoryList->empty() && processor->isProcessed()) command = processor->getNextSplitCommand(false);
    if (command.isNull()) {
        trace(TCSI::TL_WARNING, "CSwcCmdSupplierRegularSewing::getNextCommand()   pCmd.isNull()");
    } else {
        addToHistoryList(command);
    }
    return command;
}

bool CSwcCmdSupplierRegularSewing::getUpdatedCommands(CCommandList& list, bool useFirst, RcCommandPtr, int32_t, bool) {
    return getUpdatedCommandsDirect(list, useFirst);
}

bool CSwcCmdSupplierRegularSewing::getUpdatedCommandsDirect(CCommandList& list, bool) {
    // The processor's command update around the sewing position is not
    // offered yet; the list is taken as the caller filled it.
    if (!list.empty()) {
        if (list.front().isNull()) {
            trace(TCSI::TL_WARNING, "CSwcCmdSupplierRegularSewing::getUpdatedCommands()   pCmd.isNull() !!!");
            TQX_FATAL();
        }
        replaceNewestInHistoryList(list.front());
    }
    return true;
}

void CSwcCmdSupplierRegularSewing::accumulateSegmentLength(float value, int32_t pattern, int32_t segment) {
    // The sum goes back through the processor's control links of the segment,
    // which it does not offer yet: until then the sum is only traced.
    CProcessor* processor = CUspManager::instance()->getProcessor();
    MMU::CRcPtr<PARI::CParameter> length = processor->getControlInputParameter(SEW_SEGMENT_ACCUMULATED_LENGTH);
    if (length.isNull() || length->isValueNull(PARI::CParameter::TEMP, true)) return;
    const float before = static_cast<float>(length->getValue(PARI::CParameter::TEMP, true)->asDouble());
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, "AccumulatedY   p = " + std::to_string(pattern) + " s = " + std::to_string(segment) +
                                 " current segmentAccumulatedLength = " + std::to_string(before) +
                                 " + value = " + std::to_string(value) + "  neu   " + std::to_string(before + value));
    }
}

}  // namespace USP
