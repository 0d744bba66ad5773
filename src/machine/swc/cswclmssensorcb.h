#pragma once
// The sewing controller's link to the length measurement: switches the sensor
// on and off as the length-control mode demands (waiting while the mounted
// presser foot cannot measure), turns every measured delta from sensor
// increments into millimetres and feeds it as SEW_LMS_CURRENT_LENGTH into the
// operations, and tells the controller that a value has arrived. While it is
// active the controller's clock waits for that value before the feed step.
// Lives on the sewing controller's thread.
#include <cstdint>

#include "framework/omstatechart.h"
#include "framework/omtypedevent.h"
#include "lmsi/cmsglmsactivate.h"
#include "lmsi/cmsglmsvaluechanged.h"
#include "swc/aswcobject.h"
#include "tcsi/cobservablereactive.h"

namespace SWC {

class CSwcOperations;
class ISewingController;

// aValue: sensor increments; aAbsolut: an absolute length, else a delta.
class toLMSSensorValueChanged_CSwcLMSSensorCB_Event
    : public OMTypedEvent<toLMSSensorValueChanged_CSwcLMSSensorCB_Event, 31000> {
public:
    toLMSSensorValueChanged_CSwcLMSSensorCB_Event(int32_t aValue, bool aAbsolut) : aValue(aValue), aAbsolut(aAbsolut) {}
    int32_t aValue;
    bool aAbsolut;
};
class toSwcLmsSensorOff_CSwcLMSSensorCB_Event : public OMTypedEvent<toSwcLmsSensorOff_CSwcLMSSensorCB_Event, 31001> {};
class toSwcLmsSensorOn_CSwcLMSSensorCB_Event : public OMTypedEvent<toSwcLmsSensorOn_CSwcLMSSensorCB_Event, 31002> {};

class CSwcLMSSensorCB : public TCSI::CObservableReactive,
                        public ASwcObject,
                        public LMSI::CMsgLMSValueChanged::CMsgLMSValueChangedReceiver,
                        public LMSI::CMsgLMSActivate::CMsgLMSActivateSender {
public:
    // A null controller is fatal. Built on the thread it runs on, which
    // receives the measured values from then on; active is kept for the
    // construction list's form and changes nothing.
    CSwcLMSSensorCB(ISewingController* controller, OMThread* thread, bool active = true);
    ~CSwcLMSSensorCB() override;
    CSwcLMSSensorCB(const CSwcLMSSensorCB&) = delete;
    CSwcLMSSensorCB& operator=(const CSwcLMSSensorCB&) = delete;

    // False, with a warning, when the statechart does not start.
    bool startBehavior() override;
    void setItsSwcOperations(CSwcOperations* operations) { itsSwcOperations = operations; }

    // Switch requests: on only when the length-measuring presser foot is
    // possible, else the link waits for it.
    void receiveEvSwcActivateLmsSensor();
    void receiveEvSwcDeActivateLmsSensor();
    // Queued to the link; no state takes it.
    void receiveEvSwcLmsPresserFootIsPossibleSignaled();

    // Processed at once on the caller's thread.
    void toSwcLmsSensorOn();
    void toSwcLmsSensorOff();
    void toLMSSensorValueChanged(int32_t aValue, bool aAbsolut);
    // A delta in increments, as if measured.
    void receiveLmsDelta(int32_t increments);

    // Conversions at the resolution last published as SEW_LMS_TOOL_RESOLUTION
    // (thousandths of a millimetre per increment, 333 until published).
    int32_t mmToLmsIncrements(float mm);
    float lmsIncrementsToMm(int32_t increments);
    int32_t getToolResolution() const { return toolResolution; }

    // Feeds the length of aValue increments into the operations and tells
    // the controller.
    void calcLMSValue(int32_t aValue, bool aAbsolut);

    void onMsgLMSValueChanged(const LMSI::CMsgLMSValueChanged& message) override;

    const char* getStateName() const { return chart_.getCurrentStateName("not started"); }

private:
    void refreshToolResolution();
    void switchConsumers(bool on);

    ISewingController* itsSewingController;
    CSwcOperations* itsSwcOperations = nullptr;
    int32_t toolResolution = 333;
    OMStatechartOf<CSwcLMSSensorCB> chart_{this, "CSwcLMSSensorCB"};
};

}  // namespace SWC
