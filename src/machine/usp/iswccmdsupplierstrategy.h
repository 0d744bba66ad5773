#pragma once
// A way of serving the regular generator's requests, over the history of
// handed-out commands (newest first) that all strategies share. The walk
// position and the back-stepping flags are process-wide.
#include <cstdint>

#include "usp/ccommandlist.h"

namespace USP {

class CSwcCommandSupplierCB;

class ISwcCmdSupplierStrategy {
public:
    ISwcCmdSupplierStrategy(CSwcCommandSupplierCB* supplier, CCommandList* history);
    virtual ~ISwcCmdSupplierStrategy() = default;
    virtual RcCommandPtr getNextCommand() = 0;
    virtual RcCommandPtr getNextCommand(RcCommandPtr) { return getNextCommand(); }
    virtual bool getUpdatedCommands(CCommandList& list, bool useFirst, RcCommandPtr current, int32_t parameterId,
                                    bool flag);
    virtual bool getUpdatedCommandsDirect(CCommandList& list, bool useFirst) = 0;
    virtual void addToHistoryList(const RcCommandPtr& command);
    virtual bool hasMoveCommands() { return false; }
    virtual void removeOldestFromHistoryList();
    virtual void removeNewestFromHistoryList();
    virtual void appendToHistoryList(const RcCommandPtr& command);
    virtual void prependToHistoryList(const RcCommandPtr& command);
    virtual void accumulateSegmentLength(float, int32_t, int32_t) {}

    bool isIteratorAtHistoryEnd() const;
    bool isIteratorAtHistoryBegin() const;
    void resetHistoryIterator();
    bool stepHistoryIteratorOlder();
    bool stepHistoryIteratorNewer();
    // Puts a stray walk position on the newest entry; the position's index from the newest.
    int32_t validateHistoryIterator();
    void clearHistoryList();
    bool isHistoryListEmpty() const { return itsHistoryList->empty(); }
    void replaceNewestInHistoryList(const RcCommandPtr& command);
    // The entry at the walk position (null at the end).
    RcCommandPtr historyEntry() const;
    void monitorHistoryList();

    static void setMaxHistorySize(uint32_t size) { maxHistorySize = size; }
    static uint32_t getMaxHistorySize() { return maxHistorySize; }
    static void setMoveCommandCount(int32_t count) { moveCommandCount = count; }
    static int32_t getMoveCommandCount() { return moveCommandCount; }
    static void setBackStepDone(bool done) { backStepDone = done; }
    static bool getBackStepDone() { return backStepDone; }
    static void setFirstBackStep(bool first) { firstBackStep = first; }

protected:
    CCommandList* itsHistoryList;
    CSwcCommandSupplierCB* itsCommandSupplier;

    static uint32_t maxHistorySize;
    static int32_t moveCommandCount;
    static CCommandList::iterator historyIterator;
    static bool backStepDone;
    static bool restoringAtNewest;
    static bool firstBackStep;
};

}  // namespace USP
