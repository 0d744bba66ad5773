/*
 * Plays the tie-up list stitch by stitch, carrying the absolute X of each result forward as the
 * offset for the next, and ends with the start command. While it runs, a parameter change can
 * recompute the start point and the stitch in progress from the processor's refreshed regular
 * commands. The current position, one behind the next, tells that update which stitch is running.
 */
#include "usp/cswccommandsuppliertieupstitches.h"

#include "usp/cprocessor.h"
#include "usp/cswccoorddistributorcb.h"
#include "usp/cuspmanager.h"
#include "usp/usptrace.h"

namespace USP {

CSwcCommandSupplierTieUpStitches* CSwcCommandSupplierTieUpStitches::myInstance = nullptr;

CSwcCommandSupplierTieUpStitches* CSwcCommandSupplierTieUpStitches::getInstance() {
    if (myInstance == nullptr) myInstance = new CSwcCommandSupplierTieUpStitches();
    return myInstance;
}

void CSwcCommandSupplierTieUpStitches::deleteInstance() {
    delete myInstance;
    myInstance = nullptr;
}

CSwcCommandSupplierTieUpStitches::CSwcCommandSupplierTieUpStitches() { rewind(); }

void CSwcCommandSupplierTieUpStitches::rewind() {
    myNextPosition = myCommandList.begin();
    myCurrentPosition = myCommandList.end();
}

void CSwcCommandSupplierTieUpStitches::advance() {
    ++myNextPosition;
    myCurrentPosition = myCurrentPosition == myCommandList.end() ? myCommandList.begin() : std::next(myCurrentPosition);
}

// The copy invalidates both iterators, hence the rewind. The start command and the X offset are
// kept.
void CSwcCommandSupplierTieUpStitches::setCommandList(const CCommandList& list) {
    myCommandList = list;
    rewind();
    myIsActive = false;
}

// Stores a clone, so later changes to the caller's command do not move the start point. Null keeps
// the previous start.
void CSwcCommandSupplierTieUpStitches::setStartCommand(RcCommandPtr command) {
    if (!command.isNull()) myStartCommand = command->clone();
}

RcCommandPtr CSwcCommandSupplierTieUpStitches::getNextCommand() {
    RcCommandPtr result;
    if (myNextPosition != myCommandList.end()) {
        if (!myNextPosition->isNull()) result = makeStitch(*myNextPosition, myXOffset);
        advance();
    } else {
        // The generator is idle and rewound before the notification, so the receiver already sees
        // the finished state. The start command is kept, and a further call plays the list again
        // from its X.
        myIsActive = false;
        rewind();
        if (itsCSwcCoordDistributorCB != nullptr) itsCSwcCoordDistributorCB->notifyGeneratorFinished();
        result = myStartCommand;
    }
    // A null entry uses up its place in the list but leaves the offset as it was.
    if (!result.isNull()) myXOffset = result->getMyAbsoluteX();
    return result;
}

bool CSwcCommandSupplierTieUpStitches::getUpdatedCommands(CCommandList& list, bool useFirst, RcCommandPtr current,
                                                          int32_t, bool) {
    if (current.isNull()) return false;
    // If nothing has been handed out yet, the first stitch becomes the running one. This also
    // moves the next position, so getNextCommand() continues with the second stitch.
    if (myCurrentPosition == myCommandList.end() && !myCommandList.empty()) advance();
    if (myCurrentPosition != myCommandList.end()) {
        const RcCommandPtr running = *myCurrentPosition;
        // The regular commands around the sewing position, brought up to date;
        // without a combination the list stays as the caller gave it.
        CUspManager::instance()->getProcessor()->getDualLayeredCommandUpdate(list, false, false);
        if (!list.empty()) {
            const RcCommandPtr first = list.front();
            RcCommandPtr second = list.size() > 1 ? *std::next(list.begin()) : first;
            if (!second.isNull()) {
                // The refreshed command replaces the start point but keeps the old start's break
                // code, and takes its X from the first entry. With a single entry, first and
                // second are the same command.
                if (!myStartCommand.isNull()) second->setMyBreakCode(myStartCommand->getMyBreakCode());
                second->setMyAbsoluteX(first.isNull() ? 0.0 : first->getMyAbsoluteX());
                setStartCommand(second);
            }
        }
        if (!running.isNull()) {
            double lower = 0.0;
            double upper = 0.0;
            getStrokeWindow(lower, upper);
            // The running stitch's coordinates are relative to the start point, so the start is
            // added: a start at X 10 and a stitch at 1.5 give 11.5.
            const double startX = myStartCommand.isNull() ? 0.0 : myStartCommand->getMyAbsoluteX();
            const double startRelative = myStartCommand.isNull() ? 0.0 : myStartCommand->getMyXDistanceToNextAbsX();
            RcCommandPtr made = CCommand::create(eSewDualLayered, running->getMyAbsoluteX() + startX,
                                                 running->getMyXDistanceToNextAbsX() + startRelative,
                                                 running->getMyFFY(), lower, upper, running->getMyFFX());
            // The same command fills both places, so useFirst makes no difference to the offset
            // chosen below.
            list.clear();
            list.push_back(made);
            list.push_back(made);
        }
    }
    if (!list.empty()) {
        myXOffset =
            useFirst || list.size() < 2 ? list.front()->getMyAbsoluteX() : (*std::next(list.begin()))->getMyAbsoluteX();
        return true;
    }
    trace(TCSI::TL_WARNING, TCSI::TC_MASTER,
          " CSwcCommandSupplierTieUpStitches::getUpdatedCommands() ----> die CommandList ist leer!");
    return false;
}

}  // namespace USP
