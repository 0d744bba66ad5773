#pragma once
// Decides stitch by stitch whether the lower thread has run out: at each
// forward entry of the window "LTO_ObservingTrigger" it reads the bobbin's
// increments, adds the movement of the stitch and asks its detectors in order.
// A run-out outside the ignored stitches after a start publishes
// "TQX_TIED_ON" false and the lower-thread condition items; a bobbin turning
// backwards for ten stitches violates "LowerBobbinThreadedCorrectly".
#include <cstdint>
#include <memory>
#include <vector>

#include "asli/cmsgaslsetstitchlength.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "framework/omstatechart.h"
#include "ltong1/cbobbin.h"
#include "ltong1/ithreadbreakdetector.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"
#include "symi/cconfirmationtoken.h"
#include "tcsi/cobservablereactive.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace LTONG1 {

class evLTOObservingTrigger;

class CThreadBreakDetection : public SERI::IComplexType,
                              public SERI::IComplexTypeFactory,
                              public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                              public TCSI::CObservableReactive,
                              public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
                              public NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedReceiver,
                              public FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedReceiver,
                              public ASLI::CMsgASLSetStitchLength::CMsgASLSetStitchLengthReceiver,
                              public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                              public EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusReceiver,
                              public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    enum EState { None, WaitOnStart, Resetting, Observing, Deinitialized };

    static constexpr const char* kClassName = "ThreadBreakDetection";
    static constexpr const char* kWindowName = "LTO_ObservingTrigger";

    // Built on the observer's thread (null is fatal).
    explicit CThreadBreakDetection(OMThread* thread);
    // Only in Deinitialized or before the start (fatal otherwise).
    ~CThreadBreakDetection() override;

    // The bobbin counter, then the statechart; no detector configured is
    // traced once as an error and the detection runs without one.
    void initialize(SYMI::CConfirmationTokenPtr token);
    // The first start after initialising moves to observing.
    void start();
    void deInit(SYMI::CConfirmationTokenPtr token);
    void reset();
    void ignoreStitches();
    // Joins or leaves the trigger window.
    void observe(bool on);
    void useSewingIgnoreStitches() { activeIgnoreCount_ = sewingIgnoreStitches_; }
    void useEmbroideryIgnoreStitches() { activeIgnoreCount_ = embroideryIgnoreStitches_; }
    void useDqpIgnoreStitches() { activeIgnoreCount_ = dqpIgnoreStitches_; }
    bool resolveRelations();

    // The movement that the axes' and the hoop's state messages report: the
    // needle position X in mm, the work feed Y per stitch in mm and the hoop's
    // status (0.1 mm, only while it stands).
    void takeNeedlePositionMm(float mm);
    void takeWorkFeedMm(double mm);
    void takeHoopStatus(int32_t movingStatus, int32_t posInHoopX, int32_t posInHoopY);

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }
    uint32_t getActiveIgnoreCount() const { return activeIgnoreCount_; }
    uint32_t getStitchCount() const { return stitchCount_; }
    int32_t getReverseCount() const { return reverseCount_; }
    float getFeedPerStitch() const { return feedPerStitch_; }
    const std::vector<IThreadBreakDetector*>& getDetectors() const { return detectors_; }
    // Takes over the detector (tests and configuration).
    void addDetector(IThreadBreakDetector* detector) { detectors_.push_back(detector); }
    void setIgnoreStitches(uint32_t sewing, uint32_t embroidery, uint32_t dqp);

    // IComplexType
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }
    // IComplexTypeFactory: the four detector classes; any other name is traced
    // and read into a stand-in that the list drops.
    SERI::IComplexType* create(const std::string& className) override;

    // Messages
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;
    void onMsgNPXStateChanged(const NPXI::CMsgNPXStateChanged& message) override;
    void onMsgFFYWorkFeedStateChanged(const FFYI::CMsgFFYWorkFeedStateChanged& message) override;
    void onMsgEBYHoopStatus(const EBYI::CMsgEBYHoopStatus& message) override;
    void onMsgASLSetStitchLength(const ASLI::CMsgASLSetStitchLength& message) override;
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override;

private:
    void enterReset();
    void enterObserving();
    void onTrigger();
    bool observeStitch(bool ignoring);
    void announce(int32_t item, bool fulfilled);
    void publishTiedOnFalse();

    int32_t reverseCount_ = 0;
    float feedPerStitch_ = 0.0f;
    uint32_t activeIgnoreCount_ = 0;
    uint32_t dqpIgnoreStitches_ = 0;
    uint32_t embroideryIgnoreStitches_ = 0;
    uint32_t sewingIgnoreStitches_ = 0;
    uint32_t stitchCount_ = 0;
    float xMovement_ = 0.0f;
    float yMovement_ = 0.0f;
    uint16_t id_ = 1;
    std::unique_ptr<CBobbin> bobbin_;
    std::vector<IThreadBreakDetector*> detectors_;
    bool observing_ = false;
    OMStatechartOf<CThreadBreakDetection> chart_{this, "CThreadBreakDetection"};
};

}  // namespace LTONG1
