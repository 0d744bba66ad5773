#pragma once
// The operations that couple the machine's parameters with the pattern
// processor: creates and owns every in- and out-operation, binds the
// in-operations to the change requests and change announcements of their
// parameter ids, and routes the processor's control-link (CL) and
// state-output (SO) notifications to the out-operation keyed for the id, or to
// the default one. Runs on the sewing controller's thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "mmu/crcptr.h"
#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"
#include "swc/aswcobject.h"

namespace PARI {
class CParameterObserverRegistry;
}

namespace SWC {

class CInOperation;
class COutOperation;
class ISewingController;

class CSwcOperations : public ASwcObject {
public:
    using ConstParameterPtr = MMU::CRcPtrConst<PARI::CParameter>;

    // A null controller is fatal. Leaves parameter observation off.
    explicit CSwcOperations(ISewingController* controller);
    ~CSwcOperations() override;
    CSwcOperations(const CSwcOperations&) = delete;
    CSwcOperations& operator=(const CSwcOperations&) = delete;

    virtual bool isReady() { return true; }
    // Nothing is read: the bindings are fixed. Always true.
    bool readConfiguration() { return true; }

    // Keys an out-operation for an id; a second key for one id is fatal.
    void addOutOperation(int32_t id, COutOperation* operation);
    COutOperation* findOutOperation(int32_t id) const;
    void removeOutOperation(int32_t id);

    bool addChangeRequestObserver(int32_t id, CInOperation* operation);
    bool removeChangeRequestObserver(int32_t id, CInOperation* operation);
    bool addParameterChangedObserver(int32_t id, CInOperation* operation);
    bool removeParameterChangedObserver(int32_t id, CInOperation* operation);

    // Switches the reception of change requests and change announcements;
    // switching on hands the parameter-changed in-operations the last
    // published values of their ids.
    void enableParameterObservation(bool enable);

    // Hand a parameter to the observers of its id; a null parameter is fatal.
    void dispatchChangeRequest(const ConstParameterPtr& parameter);
    void dispatchRelativeChangeRequest(const ConstParameterPtr& parameter);
    void dispatchParameterChanged(const ConstParameterPtr& parameter);

    void notifyCLChangeRange(int32_t id);
    void notifyCLChangeScope(int32_t id);
    void notifyCLChangeValue(int32_t id);
    void notifyCLEnterScope(int32_t id);
    void notifyCLExitScope(int32_t id);
    void notifySOChangeRange(int32_t id);
    void notifySOChangeScope(int32_t id);
    void notifySOChangeValue(int32_t id);
    void notifySOEnterScope(int32_t id);
    void notifySOExitScope(int32_t id);

    // Writes SEW_LENGTH_CONTROL_MODE for a saved mode.
    void setLengthControlMode(int32_t mode);

    // Run-time re-bindings of SEW_INSERT_SECURING_STITCHES,
    // DQP_INSERT_SECURING_STITCHES and the tie-up stitch counts.
    bool enableFunctionChainSecuring();
    bool disableFunctionChainSecuring();
    bool enableSingleModeSecuring();
    // Also publishes SEW_INSERT_SECURING_STITCHES without value.
    bool disableSingleModeSecuring();
    bool enableDqpSecuringObservation(bool enable);
    bool enableTieUpStitchesObservation(bool enable);

    CInOperation* getInOpActionTemporaryImmediatelyInsertSecuringStitches() const;
    CInOperation* getInOpAllowedNeedleBarRange() const;
    CInOperation* getInOpBackSteppingPressed() const;
    CInOperation* getInOpBackSteppingReleased() const;
    CInOperation* getInOpFunctionChainFootControllerBackKick() const;
    CInOperation* getInOpFunctionChainPatternTemporaryBreakAtEnd() const;
    CInOperation* getInOpFunctionChainSecuring() const;
    CInOperation* getInOpPatternRewind() const;
    CInOperation* getInOpPatternTemporaryBreakAtEnd() const;
    CInOperation* getInOpSegmentChange() const;
    CInOperation* getInOpTemporaryReverseIterationStop() const;
    CInOperation* getInOpTemporaryReverseSewingStart() const;
    CInOperation* getInOpTemporaryReverseSewingStop() const;

private:
    enum class EKind { ChangeRange, ChangeScope, ChangeValue, EnterScope, ExitScope };

    template <class T, class... Args>
    T* createIn(Args&&... args);
    template <class T, class... Args>
    T* createOut(Args&&... args);
    void createChangeRequestOperations();
    void createParameterChangedOperations();
    void createOutOperations();
    void notify(int32_t id, EKind kind, bool controlLink);
    COutOperation& outOperationFor(int32_t id) const;

    ISewingController* itsController;
    PARI::CParameterObserverRegistry* itsChangeRequestRegistry = nullptr;
    PARI::CParameterObserverRegistry* itsParameterChangedRegistry = nullptr;
    std::vector<CInOperation*> itsInOperations;
    std::vector<COutOperation*> itsOutOperations;
    std::map<int32_t, COutOperation*> itsOutOperationMap;

    CInOperation* itsDefaultInOperation = nullptr;
    COutOperation* itsDefaultOutOperation = nullptr;
    CInOperation* itsActionTemporaryImmediatelyInsertSecuringStitches = nullptr;
    CInOperation* itsAllowedNeedleBarRange = nullptr;
    CInOperation* itsBackSteppingPressed = nullptr;
    CInOperation* itsBackSteppingReleased = nullptr;
    CInOperation* itsFunctionChainFootControllerBackKick = nullptr;
    CInOperation* itsFunctionChainPatternTemporaryBreakAtEnd = nullptr;
    CInOperation* itsFunctionChainSecuring = nullptr;
    CInOperation* itsInsertSecuringStitchesInSingleMode = nullptr;
    CInOperation* itsInsertTieUpStitches = nullptr;
    CInOperation* itsPatternRewind = nullptr;
    CInOperation* itsPatternTemporaryBreakAtEnd = nullptr;
    CInOperation* itsSegmentChange = nullptr;
    CInOperation* itsTemporaryReverseIterationStop = nullptr;
    CInOperation* itsTemporaryReverseSewingStart = nullptr;
    CInOperation* itsTemporaryReverseSewingStop = nullptr;
};

}  // namespace SWC
