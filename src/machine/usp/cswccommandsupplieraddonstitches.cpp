/*
 * Steps through a stored stitch list one call at a time, building each stitch from the X offset
 * the previous one left. The list must be set before the start command, since setting it resets
 * and drops that command. When the list is used up, the distributor is notified, a clone of the
 * start command goes out and the generator resets.
 */
#include "usp/cswccommandsupplieraddonstitches.h"

#include "usp/cswccoorddistributorcb.h"

namespace USP {

CSwcCommandSupplierAddOnStitches* CSwcCommandSupplierAddOnStitches::myInstance = nullptr;

CSwcCommandSupplierAddOnStitches* CSwcCommandSupplierAddOnStitches::getInstance() {
    if (myInstance == nullptr) myInstance = new CSwcCommandSupplierAddOnStitches();
    return myInstance;
}

void CSwcCommandSupplierAddOnStitches::deleteInstance() {
    delete myInstance;
    myInstance = nullptr;
}

CSwcCommandSupplierAddOnStitches::CSwcCommandSupplierAddOnStitches() { reset(); }

void CSwcCommandSupplierAddOnStitches::rewind() {
    myNextPosition = myCommandList.begin();
    myCurrentPosition = myCommandList.end();
}

// The current position trails the next one by one stitch, and end() means nothing was handed out
// yet. After a rewind, the first call moves next to the second stitch and current to the first.
void CSwcCommandSupplierAddOnStitches::advance() {
    ++myNextPosition;
    myCurrentPosition = myCurrentPosition == myCommandList.end() ? myCommandList.begin() : std::next(myCurrentPosition);
}

void CSwcCommandSupplierAddOnStitches::reset() {
    myXOffset = 0.0;
    myStartCommand.release();
    myIsActive = false;
    rewind();
}

// Assigning the list invalidates both iterators, so the reset that rewinds them must follow.
void CSwcCommandSupplierAddOnStitches::setCommandList(const CCommandList& list) {
    myCommandList = list;
    reset();
}

void CSwcCommandSupplierAddOnStitches::setStartCommand(RcCommandPtr command) {
    if (!command.isNull()) myStartCommand = command;
}

RcCommandPtr CSwcCommandSupplierAddOnStitches::getNextCommand() {
    RcCommandPtr result;
    if (myNextPosition != myCommandList.end()) {
        if (!myNextPosition->isNull()) result = makeStitch(*myNextPosition, myXOffset);
        advance();
    } else {
        if (itsCSwcCoordDistributorCB != nullptr) itsCSwcCoordDistributorCB->notifyGeneratorFinished();
        // Without a start point there is nothing to return to: no command.
        if (!myStartCommand.isNull()) result = myStartCommand->clone();
        // Must come after the clone, because it releases the start command. The offset it zeroes
        // is then set to the clone's X below.
        reset();
    }
    if (!result.isNull()) myXOffset = result->getMyAbsoluteX();
    return result;
}

}  // namespace USP
