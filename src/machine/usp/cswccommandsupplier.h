#pragma once
// The regular generator: hands out the loaded combination's stitches through
// one of three strategies (regular sewing, back-stepping active, back-stepping
// restoring) over a shared history, and reports each switch as the value of
// SEW_BACK_STEPPING_MODE (0, 1, 2). One per process.
#include "usp/cswccmdsupplierbacksteppingactive.h"
#include "usp/cswccmdsupplierbacksteppingrestoring.h"
#include "usp/cswccmdsupplierregularsewing.h"
#include "usp/cswccommandsuppliercb.h"
#include "usp/iswccommandgenerator.h"

namespace USP {

class CSwcCommandSupplier : public CSwcCommandSupplierCB, public ISwcCommandGenerator {
public:
    static CSwcCommandSupplier* getInstance();
    // Ends with the command supplier, at the end of the program.
    static void deleteInstance();

    // CSwcCommandSupplierCB
    void startBackSteppingRestoring() override;
    void startRegularSewing() override;
    virtual CCommandList& clearHistoryList();
    virtual void restartRegularSewing(int32_t patternIndex);
    virtual void startBackSteppingActive();

    // ISwcCommandGenerator
    RcCommandPtr getNextCommand(RcCommandPtr current) override;
    RcCommandPtr getNextCommand() override;
    int32_t getGeneratorType() override { return 1; }
    bool getUpdatedCommands(CCommandList& list, bool useFirst, RcCommandPtr current, int32_t parameterId,
                            bool flag) override;
    bool hasMoveCommands() override;
    void restart(int32_t) override { startRegularSewing(); }
    int32_t accumulateSegmentLength(float value, int32_t patternIndex, int32_t segmentIndex) override;

    void prepareCommandList(int32_t pattern, int32_t segment, int32_t action);
    void prepareCommandListIfEmpty();
    void prepareCommandListAtCurrentPosition();
    bool isRegularSewing() const { return itsCurrentStrategy == myRegularSewingStrategy; }
    static void setMaxHistorySize(int32_t size);
    static int32_t getMaxHistorySize();
    void resetHistoryIterator();

    // The mode now served: 0 regular sewing, 1 back-stepping active, 2 restoring.
    int32_t getMode() const;
    const CCommandList& getHistoryList() const { return *myHistoryList; }

private:
    CSwcCommandSupplier();
    ~CSwcCommandSupplier() override;
    void reportMode(int32_t mode);

    CCommandList* myHistoryList = nullptr;
    CSwcCmdSupplierBackSteppingActive* myBackSteppingActiveStrategy = nullptr;
    CSwcCmdSupplierBackSteppingRestoring* myBackSteppingRestoringStrategy = nullptr;
    CSwcCmdSupplierRegularSewing* myRegularSewingStrategy = nullptr;
    ISwcCmdSupplierStrategy* itsCurrentStrategy = nullptr;

    static CSwcCommandSupplier* myInstance;
};

}  // namespace USP
