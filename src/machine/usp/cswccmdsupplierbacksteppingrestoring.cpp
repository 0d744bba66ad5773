/*
 * Replays recorded commands from older to newer by moving the inherited history iterator towards
 * its begin, the newest entry. Single steps read an entry and then move; once the newest one is
 * handed out, regular sewing takes over. Feed updates instead return a pair of commands and leave
 * the iterator on the second.
 */
#include "usp/cswccmdsupplierbacksteppingrestoring.h"

#include "pari/paramids.h"
#include "usp/cswccommandsuppliercb.h"

namespace USP {

namespace {

constexpr int32_t kRestoringBackSteppingParameter = PARI::SEW_BACK_STEPPING;

// A clone of the command carrying the feed of another.
RcCommandPtr cloneWithFeedOf(const RcCommandPtr& command, const RcCommandPtr& feedOf) {
    RcCommandPtr copy(command->clone());
    copy->setMyFFX(feedOf->getMyFFX());
    copy->setMyFFY(feedOf->getMyFFY());
    return copy;
}

}  // namespace

RcCommandPtr CSwcCmdSupplierBackSteppingRestoring::getNextCommand() {
    RcCommandPtr command;
    if (!getBackSteppingRestoringCommand(command)) itsCommandSupplier->startRegularSewing();
    return command;
}

// With C, B, A from older to newer and the iterator on C, the calls give C, then B with
// restoringAtNewest set because A is next, then A with false, on which getNextCommand() starts
// regular sewing and still returns A.
bool CSwcCmdSupplierBackSteppingRestoring::getBackSteppingRestoringCommand(RcCommandPtr& command) {
    restoringAtNewest = false;
    if (isIteratorAtHistoryEnd()) stepHistoryIteratorNewer();
    command = historyEntry();
    if (isIteratorAtHistoryBegin() || isHistoryListEmpty()) return false;
    stepHistoryIteratorNewer();
    if (isIteratorAtHistoryBegin()) restoringAtNewest = true;
    return true;
}

bool CSwcCmdSupplierBackSteppingRestoring::getUpdatedCommands(CCommandList& list, bool useFirst, RcCommandPtr,
                                                              int32_t parameterId, bool) {
    if (parameterId != kRestoringBackSteppingParameter) return false;
    return getUpdatedCommandsDirect(list, useFirst);
}

bool CSwcCmdSupplierBackSteppingRestoring::getUpdatedCommandsDirect(CCommandList& list, bool useFirst) {
    if (isHistoryListEmpty()) return false;
    list.clear();
    stepHistoryIteratorNewer();
    RcCommandPtr c[4];
    c[0] = historyEntry();
    int32_t stepped = 0;
    for (int32_t i = 1; i < 4; ++i, ++stepped) {
        stepHistoryIteratorNewer();
        c[i] = historyEntry();
    }
    for (int32_t i = 0; i < stepped; ++i) stepHistoryIteratorOlder();
    // Clones other than c[0]'s take the feed of their older neighbour: feeds of 2.0 and 3.0 in
    // c[0] and c[1] come out as 2.0 twice. Unless all four entries exist, the list stays cleared.
    if (!c[0].isNull() && !c[1].isNull() && !c[2].isNull() && !c[3].isNull()) {
        if (useFirst) {
            list.push_back(cloneWithFeedOf(c[2], c[1]));
            list.push_back(cloneWithFeedOf(c[3], c[2]));
            stepHistoryIteratorNewer();
            stepHistoryIteratorNewer();
        } else {
            list.push_back(RcCommandPtr(c[0]->clone()));
            list.push_back(cloneWithFeedOf(c[1], c[0]));
        }
    }
    stepHistoryIteratorNewer();
    return true;
}

}  // namespace USP
