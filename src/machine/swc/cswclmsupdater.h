#pragma once
// The process-wide length-measurement updater: while a recordable segment is
// sewn, adds each measured delta (millimetres) to that segment's
// SEW_LMS_CURRENT_LENGTH in the pattern processor, and follows the sewing
// position to the next segment. Runs on the sewing controller's thread.
#include <cstdint>

#include "framework/omstatechart.h"
#include "framework/omtypedevent.h"
#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"
#include "tcsi/cobservablereactive.h"

namespace SWC {

class toSwcActivateLms_CSwcLMSUpdater_Event : public OMTypedEvent<toSwcActivateLms_CSwcLMSUpdater_Event, 31000> {};
class toSwcDeactivateLms_CSwcLMSUpdater_Event : public OMTypedEvent<toSwcDeactivateLms_CSwcLMSUpdater_Event, 31001> {};
// The delta travels with the event and is released with it.
class toSwcUpdateLMSValue_CSwcLMSUpdater_Event : public OMTypedEvent<toSwcUpdateLMSValue_CSwcLMSUpdater_Event, 31002> {
public:
    explicit toSwcUpdateLMSValue_CSwcLMSUpdater_Event(const MMU::CRcPtrConst<PARI::CParameter>& parameter)
        : parameter(parameter) {}
    MMU::CRcPtrConst<PARI::CParameter> parameter;
};

class CSwcLMSUpdater : public TCSI::CObservableReactive {
public:
    using ConstParameterPtr = MMU::CRcPtrConst<PARI::CParameter>;

    // Makes the one of the process on the thread, started; a second call does nothing.
    static void createInstance(OMThread* thread);
    // Deletes the one of the process, when there is one.
    static void destroyInstance();
    // The one of the process; fatal when there is none.
    static CSwcLMSUpdater* getInstance();
    static bool hasInstance() { return myInstance != nullptr; }

    ~CSwcLMSUpdater() override;
    CSwcLMSUpdater(const CSwcLMSUpdater&) = delete;
    CSwcLMSUpdater& operator=(const CSwcLMSUpdater&) = delete;

    // False, with a warning, when the statechart does not start.
    bool startBehavior() override;

    // Processed at once on the caller's thread.
    void toSwcActivateLms();
    void toSwcDeactivateLms();
    void toSwcUpdateLMSValue(const ConstParameterPtr& parameter);

    // Each queued to the updater only while none of its class is pending.
    void enterRecordableSegment();
    void exitRecordableSegment();

    // Adds the delta to the recorded segment, then follows the sewing position.
    void updateLMSValue(const ConstParameterPtr& parameter);
    void resetRecordedSegment();

    int32_t getRecordedPatternIndex() const { return recordedPatternIndex; }
    int32_t getRecordedSegmentIndex() const { return recordedSegmentIndex; }
    // Updates that a detected segment change is still ignored (process-wide).
    static int32_t getSegmentChangeHoldOff() { return segmentChangeHoldOff; }
    const char* getStateName() const { return chart_.getCurrentStateName("not started"); }

private:
    explicit CSwcLMSUpdater(OMThread* thread);
    void addToRecordedSegment(const ConstParameterPtr& parameter);
    void followSewingPosition();

    static CSwcLMSUpdater* myInstance;
    static int32_t segmentChangeHoldOff;
    int32_t recordedPatternIndex = -1;
    int32_t recordedSegmentIndex = -1;
    OMStatechartOf<CSwcLMSUpdater> chart_{this, "CSwcLMSUpdater"};
};

}  // namespace SWC
