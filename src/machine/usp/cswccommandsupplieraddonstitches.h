#pragma once
// Plays a list of securing stitches, each placed by its relative X, and at
// the end hands back a copy of its starting point and goes idle.
#include "usp/iswccommandgenerator.h"

namespace USP {

class CSwcCommandSupplierAddOnStitches : public ISwcCommandGenerator {
public:
    static CSwcCommandSupplierAddOnStitches* getInstance();
    // Ends with the command supplier, at the end of the program.
    static void deleteInstance();

    RcCommandPtr getNextCommand() override;
    using ISwcCommandGenerator::getNextCommand;
    bool getUpdatedCommands(CCommandList&, bool, RcCommandPtr, int32_t, bool) override { return false; }
    bool hasCommands() override { return !myCommandList.empty(); }
    bool hasStartCommand() override { return !myStartCommand.isNull(); }
    void restart(int32_t) override { rewind(); }
    void setStartCommand(RcCommandPtr command) override;
    virtual void setSpareCommand(RcCommandPtr command) { mySpareCommand = command; }

    // Takes a copy of the list and resets.
    void setCommandList(const CCommandList& list);
    bool isActive() const { return myIsActive; }
    void setActive(bool active) { myIsActive = active; }
    void rewind();

    double getXOffset() const { return myXOffset; }
    const RcCommandPtr& getStartCommand() const { return myStartCommand; }

private:
    CSwcCommandSupplierAddOnStitches();
    void advance();
    void reset();

    CCommandList myCommandList;
    CCommandList::iterator myNextPosition;
    bool myIsActive = false;
    CCommandList::iterator myCurrentPosition;
    double myXOffset = 0.0;
    RcCommandPtr mySpareCommand;
    RcCommandPtr myStartCommand;

    static CSwcCommandSupplierAddOnStitches* myInstance;
};

}  // namespace USP
