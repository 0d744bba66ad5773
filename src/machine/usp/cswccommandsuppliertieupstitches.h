#pragma once
// Plays the stitches of a tie-up pattern, each placed by its relative X, and
// at the end returns once to the point where it was started.
#include "usp/iswccommandgenerator.h"

namespace USP {

class CSwcCommandSupplierTieUpStitches : public ISwcCommandGenerator {
public:
    static CSwcCommandSupplierTieUpStitches* getInstance();
    // Ends with the command supplier, at the end of the program.
    static void deleteInstance();

    RcCommandPtr getNextCommand() override;
    using ISwcCommandGenerator::getNextCommand;
    int32_t getGeneratorType() override { return 2; }
    bool getUpdatedCommands(CCommandList& list, bool useFirst, RcCommandPtr current, int32_t parameterId,
                            bool flag) override;
    bool hasCommands() override { return !myCommandList.empty(); }
    bool hasStartCommand() override { return !myStartCommand.isNull(); }
    void restart(int32_t) override { rewind(); }
    void setStartCommand(RcCommandPtr command) override;

    // Takes a copy of the list; rewinds and goes idle.
    void setCommandList(const CCommandList& list);
    bool isActive() const { return myIsActive; }
    void setActive(bool active) { myIsActive = active; }
    float getTargetX() const { return myTargetX; }
    float getTargetY() const { return myTargetY; }
    void rewind();

    double getXOffset() const { return myXOffset; }
    const RcCommandPtr& getStartCommand() const { return myStartCommand; }

private:
    CSwcCommandSupplierTieUpStitches();
    void advance();

    CCommandList::iterator myNextPosition;
    CCommandList myCommandList;
    bool myIsActive = false;
    CCommandList::iterator myCurrentPosition;
    double myXOffset = 0.0;
    float myTargetX = 0.0F;
    float myTargetY = 0.0F;
    RcCommandPtr myStartCommand;

    static CSwcCommandSupplierTieUpStitches* myInstance;
};

}  // namespace USP
