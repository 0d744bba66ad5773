/*
 * Feeds normal sewing with the processor's split commands and keeps the history in step with what
 * was handed out. New commands are appended to the history; an update replaces the newest entry,
 * so a later walk back sees the changed command. Separately, it adds sewn lengths to a segment's
 * accumulated length, reading and writing that value through the processor's control links.
 */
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
    // The processor is asked only when the history already has an entry and processing is done;
    // otherwise the caller gets a null command, which is traced and kept out of the history.
    if (!itsHistoryList->empty() && processor->isProcessed()) command = processor->getNextSplitCommand(false);
    if (command.isNull()) {
        trace(TCSI::TL_WARNING, "CSwcCmdSupplierRegularSewing::getNextCommand()   pCmd.isNull()");
    } else {
        addToHistoryList(command);
    }
    return command;
}

bool CSwcCmdSupplierRegularSewing::getUpdatedCommands(CCommandList& list, bool useFirst, RcCommandPtr, int32_t,
                                                      bool flag) {
    // The processor's answer is not used: without a combination the list stays as given.
    CUspManager::instance()->getProcessor()->getDualLayeredCommandUpdate(list, useFirst, flag);
    if (!list.empty()) {
        if (list.front().isNull()) {
            trace(TCSI::TL_WARNING, "CSwcCmdSupplierRegularSewing::getUpdatedCommands()   pCmd.isNull() !!!");
            TQX_FATAL();
        }
        // Only the front command replaces the newest entry, and it must not be null. The result is
        // true even when the list is empty.
        replaceNewestInHistoryList(list.front());
    }
    return true;
}

bool CSwcCmdSupplierRegularSewing::getUpdatedCommandsDirect(CCommandList& list, bool) {
    // The caller's useFirst is dropped; a direct update passes false.
    return getUpdatedCommands(list, false, RcCommandPtr(), 0, false);
}

void CSwcCmdSupplierRegularSewing::accumulateSegmentLength(float value, int32_t pattern, int32_t segment) {
    CProcessor* processor = CUspManager::instance()->getProcessor();
    MMU::CRcPtr<PARI::CParameter> length =
        processor->getControlInputParameter(SEW_SEGMENT_ACCUMULATED_LENGTH, pattern, segment, -1);
    // Without a TEMP value there is no total to add to, so the call ends silently. Otherwise 12.5
    // plus a value of 2.0 gives 14.5.
    if (length.isNull() || length->isValueNull(PARI::CParameter::TEMP, true)) return;
    const float before = length->getValue(PARI::CParameter::TEMP, true)->asFloat();
    const float sum = before + value;
    if (trace.isEnabled(TCSI::TL_INFO)) {
        int32_t p = -1;
        int32_t s = -1;
        int32_t a = -1;
        processor->getCommandIterator().getPosition(p, s, a);
        trace(TCSI::TL_INFO, "AccumulatedY   p = " + std::to_string(pattern) + " s = " + std::to_string(segment) +
                                 " a(current) = " + std::to_string(a) +
                                 " current segmentAccumulatedLength = " + std::to_string(before) +
                                 " + value = " + std::to_string(value) + "  neu   " + std::to_string(sum));
    }
    // A fresh parameter of the link's type, so that the link takes the value.
    const auto type = static_cast<uint16_t>(length->getType());
    MMU::CRcPtr<PARI::CParameter> changed(
        new PARI::CParameter(SEW_SEGMENT_ACCUMULATED_LENGTH, new PARI::CVariant(sum, type)));
    changed->setTempFloat(sum);
    // Writes to the same pattern, segment and action -1 that were read above, so the next call
    // adds to this sum. A refusal is only traced.
    if (!processor->setControlLinkValue(changed, pattern, segment, -1, true, true, false, true)) {
        trace(TCSI::TL_WARNING,
              std::string("setControlLinkValue( ") + changed->getName() + " )  failed  ControlLink returned false");
    }
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, "SEW_SEGMENT_ACCUMULATED_LENGTH = " + std::to_string(sum));
    }
}

}  // namespace USP
