/*
 * Drives sewing backwards by walking the inherited history iterator from newer to older entries
 * and handing out clones with negated feed. Single steps come from getNextCommand(), which
 * switches the supplier to restoring once the iterator stands at the history's end. Feed updates
 * ask for two commands at once. Both ways share the iterator and firstBackStep, so each must leave
 * the iterator where the next step continues.
 */
#include "usp/cswccmdsupplierbacksteppingactive.h"

#include <string>

#include "pari/paramids.h"
#include "usp/cprocessor.h"
#include "usp/cswccommandsuppliercb.h"
#include "usp/cuspmanager.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

constexpr int32_t kBackSteppingParameter = PARI::SEW_BACK_STEPPING;

// A clone of the command carrying the reversed feed of another.
RcCommandPtr reversedClone(const RcCommandPtr& command, const RcCommandPtr& feedOf) {
    RcCommandPtr copy(command->clone());
    copy->setMyFFY(-feedOf->getMyFFY());
    copy->setMyFFX(-feedOf->getMyFFX());
    return copy;
}

}  // namespace

// At the history's end current is handed back unchanged, since the failing call returns before
// touching it; backStepDone is set in that case too.
RcCommandPtr CSwcCmdSupplierBackSteppingActive::getNextCommand(RcCommandPtr current) {
    if (!getBackSteppingActiveCommand(current)) {
        trace(TCSI::TL_WARNING,
              "USP::CSwcCmdSupplierBackSteppingActive::getNextCommand()   ! "
              "getBackSteppingActiveCommand(apCurrentCmd)  HistoryEnde erreicht --> weiter mit BackSteppingRestoring");
        itsCommandSupplier->startBackSteppingRestoring();
    }
    backStepDone = true;
    return current;
}

bool CSwcCmdSupplierBackSteppingActive::getBackSteppingActiveCommand(RcCommandPtr& current) {
    if (isIteratorAtHistoryEnd()) {
        trace(TCSI::TL_WARNING,
              "USP::CSwcCmdSupplierBackSteppingActive::getBackSteppingActiveCommand()  --->  "
              "ISwcCmdSupplierStrategy::isIteratorAtHistoryEnd()");
        return false;
    }
    if (firstBackStep) {
        firstBackStep = false;
        // The history's begin is its newest entry. Starting there normally needs no move; with
        // restoringAtNewest set, the newest entry was reached but not yet handed out, so the walk
        // starts one older.
        if (!isIteratorAtHistoryBegin() || restoringAtNewest) stepHistoryIteratorOlder();
        const RcCommandPtr entry = historyEntry();
        const double ffy = entry.isNull() ? 0.0 : entry->getMyFFY();
        const double ffx = entry.isNull() ? 0.0 : entry->getMyFFX();
        const float balanceX = entry.isNull() ? 0.0F : entry->getMyBalanceX();
        const float balanceY = entry.isNull() ? 0.0F : entry->getMyBalanceY();
        RcCommandPtr next;
        // With nothing newer recorded, the processor supplies the following command, which joins
        // the history at the current absolute X; otherwise the next newer entry serves. Either way
        // the result takes its feed from entry, negated: 2.5 becomes -2.5.
        if (isIteratorAtHistoryBegin()) {
            const double x = current.isNull() ? 0.0 : current->getMyAbsoluteX();
            next = CUspManager::instance()->getProcessor()->getNextSplitCommand(true);
            if (!next.isNull()) {
                next->setMyAbsoluteX(x);
                addToHistoryList(next);
            }
        } else {
            stepHistoryIteratorNewer();
            next = historyEntry();
        }
        stepHistoryIteratorOlder();
        if (!next.isNull()) {
            current = next->clone();
            current->setMyFFY(-ffy);
            current->setMyFFX(-ffx);
            current->setMyBalanceX(balanceX);
            current->setMyBalanceY(balanceY);
        }
    } else {
        // For entries A, B, C from newer to older with the iterator on A, the step is A's clone
        // with B's feed negated and C's type. The second move, to C, is a look ahead and is taken
        // back, leaving the iterator on B.
        const RcCommandPtr newer = historyEntry();
        if (!newer.isNull()) {
            RcCommandPtr step(newer->clone());
            stepHistoryIteratorOlder();
            const RcCommandPtr older = historyEntry();
            int32_t kind = older.isNull() ? step->getMyType() : older->getMyType();
            stepHistoryIteratorOlder();
            const RcCommandPtr oldest = historyEntry();
            if (!oldest.isNull()) kind = oldest->getMyType();
            stepHistoryIteratorNewer();
            step->setMyType(kind);
            if (!older.isNull()) {
                step->setMyFFY(-older->getMyFFY());
                step->setMyFFX(-older->getMyFFX());
                step->setMyBalanceX(older->getMyBalanceX());
                step->setMyBalanceY(older->getMyBalanceY());
            }
            current = step;
        }
    }
    restoringAtNewest = false;
    return true;
}

bool CSwcCmdSupplierBackSteppingActive::getUpdatedCommands(CCommandList& list, bool useFirst, RcCommandPtr,
                                                           int32_t parameterId, bool) {
    const int32_t position = validateHistoryIterator();
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO,
              "CSwcCmdSupplierBackSteppingActive::getUpdatedCommands()   iterPos = " + std::to_string(position));
    }
    if (parameterId != kBackSteppingParameter) return false;
    return getUpdatedCommandsDirect(list, useFirst);
}

bool CSwcCmdSupplierBackSteppingActive::getUpdatedCommandsDirect(CCommandList& list, bool useFirst) {
    if (isIteratorAtHistoryEnd() || isHistoryListEmpty()) return false;
    if (!isIteratorAtHistoryBegin() || restoringAtNewest) stepHistoryIteratorOlder();
    RcCommandPtr c[4];
    c[0] = historyEntry();
    int32_t stepped = 0;
    for (int32_t i = 1; i < 4; ++i, ++stepped) {
        stepHistoryIteratorOlder();
        c[i] = historyEntry();
    }
    for (int32_t i = 0; i < stepped; ++i) stepHistoryIteratorNewer();
    // Unless all four entries exist nothing is added, yet the call still returns true. useFirst
    // skips c[0] and c[1]; after the closing step older the iterator rests on the last command
    // handed out, c[3] or c[1].
    if (!c[0].isNull() && !c[1].isNull() && !c[2].isNull() && !c[3].isNull()) {
        if (useFirst) {
            list.push_back(reversedClone(c[2], c[2]));
            list.push_back(reversedClone(c[3], c[3]));
            stepHistoryIteratorOlder();
            stepHistoryIteratorOlder();
        } else {
            list.push_back(reversedClone(c[0], c[0]));
            list.push_back(reversedClone(c[1], c[1]));
        }
    }
    stepHistoryIteratorOlder();
    firstBackStep = false;
    return true;
}

}  // namespace USP
