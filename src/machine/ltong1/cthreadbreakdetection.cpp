/*
 * Runs the lower-thread check as a small statechart: it waits for a start, passes through a reset
 * that clears the counts and the detectors, and then stays in observing. Between two stitches the
 * axis and hoop messages only store movement in members; the trigger then takes that movement
 * together with the bobbin's increments and clears it. Start, reset, ignore and de-initialisation
 * are posted as events, while the trigger is dispatched directly. The behaviour must be started by
 * initialize before start has any effect, and must have reached Deinitialized before the object is
 * destroyed.
 */
#include "ltong1/cthreadbreakdetection.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "ltong1/ctbdholpen.h"
#include "ltong1/ctbdquenmark.h"
#include "ltong1/ctbdsimple.h"
#include "ltong1/ctbdvantor.h"
#include "ltong1/ltong1events.h"
#include "ltong1/ltong1parameters.h"
#include "ltong1/ltong1trace.h"
#include "nbci/cmsgnbcstatechanged.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"

namespace LTONG1 {

namespace {

// Stands in for an element of an unknown detector class while the stored list
// is read: it takes the element's content and, being no detector, is dropped by
// the collection with its error trace, so the elements after it are still read.
class CUnknownDetector : public SERI::IComplexType {
public:
    explicit CUnknownDetector(std::string className) : className_(std::move(className)) {}
    const char* getClassName() override { return className_.c_str(); }
    void describeAttributes(SERI::ISerContext&) override {}
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}

private:
    std::string className_;
};

// Written only on the observer's thread.
float gLastNeedleMm = 0.0f;
// Hoop positions in tenths of a millimetre. They belong to the file and not to the object, so a
// newly built detection measures its first move from the last position already seen.
int32_t gLastHoopX = 0;
int32_t gLastHoopY = 0;

}  // namespace

CThreadBreakDetection::CThreadBreakDetection(OMThread* thread) : OMReactive(thread) {
    TQX_CHECK(thread != nullptr);
    CMsgPARChangeParameterReceiver::subscribe(TQX_THREADLESS_STITCHING, true);
    bobbin_ = std::make_unique<CBobbin>();

    using C = CThreadBreakDetection;
    // The three leaves share this parent, so a transition declared on it holds in whichever of
    // them is active.
    auto working = chart_.orState("Working");
    auto waitOnStart = chart_.leaf("WaitOnStart", working).tag(WaitOnStart);
    auto resetState = chart_.leaf("reset", working).tag(Resetting).entry(&C::enterReset);
    auto observing = chart_.leaf("Observing", working).tag(Observing).entry(&C::enterObserving);
    auto deinitialized = chart_.finalState("Deinitialized").tag(Deinitialized);

    chart_.on<evLTODeInit>(working).action([](C&, evLTODeInit& e) { e.token.release(); }).to(deinitialized);
    chart_.on<evLTOStart>(waitOnStart).to(resetState);
    // Resetting is only passed through: once enterReset has run, the completion leads on to
    // observing without a further event.
    chart_.completion(resetState).to(observing);
    // Declared for observing only; a reset posted while still waiting for the start finds no
    // transition.
    chart_.on<evLTOReset>(observing).to(resetState);
    // Entering observing again restarts the count of ignored stitches, but keeps the detectors'
    // history and the reverse count, which only a reset clears.
    chart_.on<evLTOIgnoreStitches>(observing).to(observing);
    chart_.on<evLTOObservingTrigger>(observing).action(&C::onTrigger);
    setRootState(chart_.getRoot());
}

CThreadBreakDetection::~CThreadBreakDetection() {
    if (isBehaviorStarted()) TQX_CHECK(getState() == Deinitialized);
    // Members are destroyed before base classes, so the base must let go of the chart's root while
    // chart_ still exists.
    setRootState(nullptr);
    if (observing_) unregisterWindow(kWindowName);
    // The list owns its detectors through plain pointers, so a detector may be added only once and
    // must not be deleted elsewhere.
    for (IThreadBreakDetector* detector : detectors_) delete detector;
    CMsgPARChangeParameterReceiver::subscribe(TQX_THREADLESS_STITCHING, false);
}

void CThreadBreakDetection::initialize(SYMI::CConfirmationTokenPtr token) {
    bobbin_->initialize(token);
    if (detectors_.empty()) {
        trace(TCSI::TL_ERROR, "ThreadBreakDetection: no thread-break detector configured; no run-out is reported");
    }
    if (!startBehavior()) token->confirmFailed();
}

void CThreadBreakDetection::start() {
    // A start in any other state is dropped here and posts nothing.
    if (getState() == WaitOnStart) post(new evLTOStart());
}

void CThreadBreakDetection::deInit(SYMI::CConfirmationTokenPtr token) { post(new evLTODeInit(token)); }

void CThreadBreakDetection::reset() { post(new evLTOReset()); }

void CThreadBreakDetection::ignoreStitches() { post(new evLTOIgnoreStitches()); }

void CThreadBreakDetection::observe(bool on) {
    // Keeps registering and unregistering in pairs; the destructor relies on the same flag to
    // leave the window.
    if (on == observing_) return;
    observing_ = on;
    if (on) {
        registerWindow(kWindowName, 0);
    } else {
        unregisterWindow(kWindowName);
    }
}

bool CThreadBreakDetection::resolveRelations() { return EXMI::IExmMGR::instance() != nullptr; }

// Stores the three counts only. The active count stays as it is until one of the
// use...IgnoreStitches methods is called again.
void CThreadBreakDetection::setIgnoreStitches(uint32_t sewing, uint32_t embroidery, uint32_t dqp) {
    sewingIgnoreStitches_ = sewing;
    embroideryIgnoreStitches_ = embroidery;
    dqpIgnoreStitches_ = dqp;
}

void CThreadBreakDetection::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "SewingIgnoreStitches", sewingIgnoreStitches_);
    SERI::addAttribute(context, "EmbroideryIgnoreStitches", embroideryIgnoreStitches_);
    SERI::addAttribute(context, "DqpIgnoreStitches", dqpIgnoreStitches_);
    // Passing this as the factory makes the collection build its elements through create.
    SERI::addCollection(context, "ThreadBreakDetectors", detectors_, this);
}

SERI::IComplexType* CThreadBreakDetection::create(const std::string& className) {
    if (className == CTBDHolpen::kClassName) return new CTBDHolpen();
    if (className == CTBDQuenmark::kClassName) return new CTBDQuenmark();
    if (className == CTBDSimple::kClassName) return new CTBDSimple();
    if (className == CTBDVantor::kClassName) return new CTBDVantor();
    trace(TCSI::TL_ERROR, "ThreadBreakDetection: unknown detector class " + className + " skipped");
    return new CUnknownDetector(className);
}

void CThreadBreakDetection::takeNeedlePositionMm(float mm) {
    xMovement_ = mm - gLastNeedleMm;
    gLastNeedleMm = mm;
}

void CThreadBreakDetection::takeWorkFeedMm(double mm) { feedPerStitch_ = static_cast<float>(mm); }

void CThreadBreakDetection::takeHoopStatus(int32_t movingStatus, int32_t posInHoopX, int32_t posInHoopY) {
    // The last position is left alone while the hoop moves, so the next standing report covers the
    // whole move.
    if (movingStatus != 0) return;
    // Widened to 64 bits because the difference of two 32-bit positions can overflow. Last 250 and
    // now 230 give 20 tenths, that is 2.0 mm.
    xMovement_ = static_cast<float>(int64_t{gLastHoopX} - posInHoopX) / 10.0f;
    yMovement_ = static_cast<float>(int64_t{gLastHoopY} - posInHoopY) / 10.0f;
    gLastHoopX = posInHoopX;
    gLastHoopY = posInHoopY;
}

void CThreadBreakDetection::onMsgNPXStateChanged(const NPXI::CMsgNPXStateChanged& message) {
    if (!message.getPositionSteps()) return;
    // Steps that cannot be converted give no value; the last needle position then stays the
    // reference for the next report.
    const std::optional<float> mm = NPXI::CMsgNPXStateChanged::stepsToMm(*message.getPositionSteps());
    if (mm) takeNeedlePositionMm(*mm);
}

void CThreadBreakDetection::onMsgFFYWorkFeedStateChanged(const FFYI::CMsgFFYWorkFeedStateChanged& message) {
    if (message.getWorkFeedMm()) takeWorkFeedMm(*message.getWorkFeedMm());
}

void CThreadBreakDetection::onMsgEBYHoopStatus(const EBYI::CMsgEBYHoopStatus& message) {
    takeHoopStatus(message.getMovingStatus(), message.getPosInHoopX(), message.getPosInHoopY());
}

void CThreadBreakDetection::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    if (!message.isInWindow() || message.getDirection() != 1) return;
    // Handled before this call returns, so the bobbin is read at this point of the stitch and not
    // after events that are already queued.
    dispatchNow<evLTOObservingTrigger>();
}

void CThreadBreakDetection::onMsgASLSetStitchLength(const ASLI::CMsgASLSetStitchLength& message) {
    feedPerStitch_ = static_cast<float>(message.getStitchLength() / 1000u);
}

void CThreadBreakDetection::onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (!parameter || parameter->getId() != TQX_THREADLESS_STITCHING) return;
    const PARI::CVariant* value = effectiveValue(parameter);
    // Only an explicit false resets the detection; a parameter without a value or with true
    // changes nothing here.
    if (value != nullptr && !value->asBool()) post(new evLTOReset());
}

void CThreadBreakDetection::announce(int32_t item, bool fulfilled) {
    CMsgCCVConditionItemStateChangedSender::send(item, fulfilled, false);
}

// Reading the increments and dropping the result keeps turns from before the reset out of the
// first stitch. True means fulfilled, so afterwards none of the three items is violated.
void CThreadBreakDetection::enterReset() {
    (void)bobbin_->getIncrements();
    reverseCount_ = 0;
    announce(kLowerBobbinThreadedCorrectly, true);
    CCVI::CMsgCCVConditionItemStateChanged::setReportAllowance(kLowerBobbinThreadedCorrectly, 1);
    announce(kLowerThreadInserted, true);
    announce(kLowerThreadNotInserted, true);
    for (IThreadBreakDetector* detector : detectors_) detector->reset();
}

// Runs after a reset and after each ignore event, so both open a new run of ignored stitches and
// discard the increments gathered so far.
void CThreadBreakDetection::enterObserving() {
    stitchCount_ = 0;
    (void)bobbin_->getIncrements();
}

void CThreadBreakDetection::publishTiedOnFalse() {
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(TQX_TIED_ON), new PARI::CVariant(false),
                             new PARI::CVariant(int32_t{0}), new PARI::CVariant(int32_t{1}))));
}

void CThreadBreakDetection::onTrigger() {
    // Compared before counting up: with an active count of 3, the stitches at 0, 1 and 2 are
    // ignored and the fourth is the first that can report. A count of 0 ignores none.
    const bool ignoring = stitchCount_ < activeIgnoreCount_;
    ++stitchCount_;
    // observeStitch must stand on the left of the &&: ignored stitches too have to consume
    // increments and movement and feed the detectors' history.
    const bool detected = observeStitch(ignoring) && !ignoring;
    if (!detected) return;
    publishTiedOnFalse();
    announce(kLowerThreadInserted, false);
    announce(kLowerThreadNotInserted, true);
    // With threadless stitching on, the parameter and the items above are still sent; only the
    // error trace and the detectors' diagnostics are left out.
    if (!isCurrentlyTrue(TQX_THREADLESS_STITCHING)) {
        trace(TCSI::TL_ERROR, "Thread run  out!");
        for (IThreadBreakDetector* detector : detectors_) detector->traceRunOut();
    }
}

bool CThreadBreakDetection::observeStitch(bool ignoring) {
    int32_t increments = bobbin_->getIncrements();
    // A net score and not a run: ten backward and two forward stitches give 8, and a stitch
    // without increments leaves it unchanged.
    if (increments < 0) {
        ++reverseCount_;
    } else if (increments > 0) {
        --reverseCount_;
    }
    // Testing for equality announces the item on reaching 10 and not again at 11 or 12.
    if (reverseCount_ == 10) announce(kLowerBobbinThreadedCorrectly, false);
    // Holds at 10 and at -10, so steady turning in either direction triggers it.
    if (std::abs(reverseCount_) == 10) announce(kLowerThreadNotInserted, false);
    // From a score of 10 on the sign is turned, so the detectors get 12 for -12. Below that,
    // negative increments reach them unchanged.
    if (reverseCount_ >= 10) increments = -increments;
    // The needle bar's clutch state comes with the axes; until then every stitch is clutched.
    // Declutched only while the clutch last announced so.
    const bool declutched = !NBCI::CMsgNBCStateChanged::getLastClutched().value_or(true);
    // The feed is kept from stitch to stitch and added to the hoop's movement: 1.5 mm of hoop and
    // 2.5 mm of feed make 4.0 mm.
    yMovement_ += feedPerStitch_;
    // Holds the parameter while value points into it.
    MMU::CRcPtrConst<PARI::CParameter> tension;
    const PARI::CVariant* value = currentValue(TQX_THREAD_TENSION, tension);
    // Below a tension of 0.05 the sideways movement does not count for this stitch; without a
    // published tension it does.
    if (value != nullptr && value->asFloat() < 0.05f) xMovement_ = 0.0f;
    bool answer = false;
    for (IThreadBreakDetector* detector : detectors_) {
        answer = detector->detect(increments, xMovement_, yMovement_, declutched, ignoring);
        // The first detector to report ends the round, so those after it do not see this stitch.
        if (answer) break;
    }
    // Cleared so that a stitch without a new position report does not count the old movement
    // again.
    xMovement_ = 0.0f;
    yMovement_ = 0.0f;
    return answer;
}

}  // namespace LTONG1
