/*
 * Controls the embroidery screens by turning calls, bus messages and callbacks into events for its
 * own statechart. Most public operations just queue an event, and the chart's operations then work
 * on the design, the hoop and the display models. Entering stitch-out takes a snapshot, prepares
 * the design and sends its stitches, and leaving it withdraws them and restores the snapshot. The
 * current stitch, the skip count and the remaining times are shared state whose setters refresh
 * the models. A resume point lives in resumeStitch_ and in an EEPROM word, with -1 for none.
 * create() builds the models, and releaseAll() gives everything back once.
 */
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebydrawer.h"

#include "fatal/assertionfailed.h"
#include "ebyi/stopreason.h"
#include "fsai/ieepromdevice.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "maci/cmsgmaclocksystemmode.h"
#include "msbi/cmsgebyloadstitchdata.h"
#include "msbi/imsg.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "thm/cthreadmgr.h"
#include "thmi/iwinthread.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrolmodels.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/uicebytrace.h"
#include "uici/cuithingcontainer.h"
#include "uicutil/iuiwinmsgbox.h"

namespace UICEby {

namespace {

constexpr int32_t kSetupRunMode = 3;
constexpr int32_t kThreadBreakBox = 2;
constexpr const char* kThreadBreakPage = "htm://m2.htm";

// The value of the parameter as last announced; false when it carries none.
bool announcedBool(int32_t id, bool& value) {
    // The failing paths leave value untouched, so a default set by the caller survives, as the
    // true in moveHoopAllowed() does.
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull()) return false;
    const PARI::CVariant* variant = parameter->getValue(PARI::CParameter::TEMP, true);
    if (variant == nullptr || !variant->isNumeric()) return false;
    value = variant->asLong() != 0;
    return true;
}

}  // namespace

CUICEbyControl::CUICEbyControl(CUICEbyCombinedDesign* design, CUICEbyModelHoop* hoop, CUICEbyEndlessEby* endless,
                               OMThread* thread, UICI::CUIParameters* parameters)
    : design_(design), hoop_(hoop), announcements_(parameters, this), endless_(endless) {
    TQX_CHECK(design != nullptr);
    TQX_CHECK(hoop != nullptr);
    // A control made without a thread gets one from attachThread() before its behaviour starts.
    if (thread != nullptr) OMReactive::setThread(thread);
    // These references are given back by releaseAll(), or by the destructor if that has not run.
    design_->retain();
    hoop_->retain();
    initStatechart();
}

CUICEbyControl::~CUICEbyControl() {
    // Events still queued for this object must go before it does, or the thread would deliver them
    // to freed memory.
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    // Kept events are in no queue, so cancelling the thread's events doesn't reach them.
    for (IExfEvent* kept : deferred_) delete kept;
    if (owner_.findThread() != nullptr) {
        if (THM::CThreadMgr* threads = THM::CThreadMgr::findInstance()) threads->unregisterThreadOwner(&owner_);
    }
    if (!terminated_) {
        // Never terminated (a test's control): give back what it holds.
        terminated_ = true;
        if (design_ != nullptr) design_->release();
        if (hoop_ != nullptr) hoop_->release();
        releaseModels();
    }
    setRootState(nullptr);
}

void CUICEbyControl::postOwn(IExfEvent* event, OMCallSite where) { OMReactive::post(event, where); }

bool CUICEbyControl::isIn(const char* state) const {
    const OMChartState* found = chart_.find(state);
    return found != nullptr && found->isActive() && found->getState()->getParent() != nullptr && isBehaviorStarted();
}

// ---- life cycle

bool CUICEbyControl::create() {
    if (created_) return true;
    created_ = true;
    // The control holds a reference to itself from here on; releaseAll() gives it back if created_
    // is set.
    retain();
    text_ = new UICUtil::CUIModelText();
    // The container takes the text model over. text_ is a plain pointer to it and is cleared once
    // the container has terminated.
    container().add(text_);
    selectByNumber_ = new CSelectDesignByNumberCB(this);
    // Takes the control's own reference to each model, the one that releaseModels() drops.
    auto keep = [](auto* model) {
        model->retain();
        return model;
    };
    skipModel_ = keep(new CModelSkipStitches(this));
    totalTimeModel_ = keep(new CModelTotalRemainingStitchingTime(this));
    layerTimeModel_ = keep(new CModelLayerRemainingStitchingTime(this));
    totalStitches_ = keep(new CModelTotalRemainingStitches(this));
    layerStitches_ = keep(new CModelLayerRemainingStitches(this));
    tutorialModel_ = keep(new CModelTutorialIsActive(this));
    progress_ = keep(new CModelRecalculateStitchesProgress(this));
    basting_ = keep(new CModelAddBastingStitches(this));
    resequence_ = keep(new CModelResequenceColorLayers(this));
    threadBroken_ = keep(new UIF::CUIFDefaultValueModel);
    threadBroken_->setMaximum(1);
    return container().create();
}

void CUICEbyControl::initialize(UICI::CUIConfirmationTokenRef token) { postOwn(new evUICEbyInitialize(token)); }

void CUICEbyControl::deinitialize(UICI::CUIConfirmationTokenRef token) { postOwn(new evUICEbyDeInitialize(token)); }

bool CUICEbyControl::attachThread(OMThread* thread) {
    // The thread can be set just until the behaviour starts; a later call leaves it as it is.
    if (!isBehaviorStarted()) OMReactive::setThread(thread);
    return startBehavior();
}

void CUICEbyControl::start() { postOwn(new evUICEbyStart()); }

void CUICEbyControl::startThings() { container().start(); }

void CUICEbyControl::releaseModels() {
    // Clears the pointer as well, so a second call does nothing and the counter setters, which
    // test for null, can still run afterwards.
    auto drop = [](auto*& model) {
        if (model != nullptr) model->release();
        model = nullptr;
    };
    drop(skipModel_);
    drop(totalTimeModel_);
    drop(layerTimeModel_);
    drop(totalStitches_);
    drop(layerStitches_);
    drop(tutorialModel_);
    drop(progress_);
    drop(basting_);
    drop(resequence_);
    drop(threadBroken_);
    delete selectByNumber_;
    selectByNumber_ = nullptr;
}

void CUICEbyControl::terminate() {
    // A repeated call ends here once releaseAll() has run. The control may be gone when this
    // returns, so the caller must not use it again.
    if (terminated_) return;
    // The chart's end leaves the active states, releases what the control holds and
    // deletes the control.
    if (isBehaviorStarted()) {
        dispatchNow<evUICEbyTerminate>();
        return;
    }
    releaseAll();
    delete this;
}

void CUICEbyControl::setDrawer(CUICEbyDrawer* drawer) {
    // Retained before the old one is released, so that setting the same drawer again can't drop
    // its last reference.
    if (drawer != nullptr) drawer->retain();
    if (drawer_ != nullptr) drawer_->release();
    drawer_ = drawer;
}

void CUICEbyControl::releaseAll() {
    if (terminated_) return;
    // Set first, so that a nested call returns at once and the destructor doesn't release the same
    // objects again.
    terminated_ = true;
    // The catalogue outlives the control by its queued end.
    if (UICUtil::CUIStorageDeviceCatalog* shown = catalog(); shown != nullptr && shown->callback() == this) {
        shown->setCallback(nullptr);
    }
    design_->release();
    design_ = nullptr;
    hoop_->release();
    hoop_ = nullptr;
    setDrawer(nullptr);
    releaseModels();
    container().terminate();
    text_ = nullptr;  // the container's thing
    if (created_) release();
}

// ---- bus

bool CUICEbyControl::dispatchMsg(MSBI::IMsg* message) {
    // The event is handled after this call returns, so the message needs a reference of its own
    // until then.
    message->addRef();
    postOwn(new evUICEbyDispatchMsg(message));
    return true;
}

int CUICEbyControl::takeEvent(IExfEvent* event) {
    // Counts nested dispatches. Kept events are posted again when the outermost one ends: a nested
    // call goes from 2 to 1 and posts nothing, the outer one goes from 1 to 0 and posts them.
    ++dispatchDepth_;
    const int result = OMReactive::takeEvent(event);
    if (--dispatchDepth_ == 0 && !deferred_.empty()) {
        std::vector<IExfEvent*> kept;
        // The list is emptied before posting, so events refused later collect in a fresh one.
        kept.swap(deferred_);
        for (IExfEvent* again : kept) postOwn(again);
    }
    return result;
}

void CUICEbyControl::onEventNotConsumed(IExfEvent* event, int reason) {
    // Reason 0: refused while a dispatch of this object runs below on the stack.
    if (reason != 0 || event == nullptr) return;
    // Bus messages and design loads are kept for a second try, as they carry data from outside.
    // Other refused events are not repeated.
    if (event->getId() == evUICEbyDispatchMsg_id) {
        auto* dispatch = static_cast<evUICEbyDispatchMsg*>(event);
        if (dispatch->message == nullptr) return;
        deferred_.push_back(new evUICEbyDispatchMsg(dispatch->message));
        // The reference taken in dispatchMsg() goes over to the new event, so the refused one must
        // no longer point to the message.
        dispatch->message = nullptr;
    } else if (event->getId() == evUICEbyLoadDesign_id) {
        const auto* load = static_cast<evUICEbyLoadDesign*>(event);
        deferred_.push_back(new evUICEbyLoadDesign(load->reader, load->entry));
    }
}

void CUICEbyControl::onMsgEbyLoadStitchData(const MSBI::CMsgEbyLoadStitchData& message) {
    postOwn(new evUICEbyLoadDesign(message.getReader(), message.getCatalogNode()));
}

// ---- value model

void CUICEbyControl::setView(int32_t view) {
    // Observers are told about real changes only.
    if (view == view_) return;
    view_ = view;
    notifyObservers();
}

// ---- event operations

void CUICEbyControl::addBastingStitches(bool alongHoop) { postOwn(new evUICEbyAddBastingStitches(alongHoop)); }
void CUICEbyControl::addDesign() { postOwn(new evUICEbyAddDesign()); }
void CUICEbyControl::adjustThreadTension() { postOwn(new evUICEbyAdjustThreadTension()); }
void CUICEbyControl::changeStitchSettings() { postOwn(new evUICEbyChangeStitchSettings()); }
void CUICEbyControl::changeThreadBrand() { postOwn(new evUICEbyChangeThreadBrand()); }
void CUICEbyControl::checkDesignBottomLeft() { postOwn(new evUICEbyCheckDesignBottomLeft()); }
void CUICEbyControl::checkDesignBottomRight() { postOwn(new evUICEbyCheckDesignBottomRight()); }
void CUICEbyControl::checkDesignCenter() { postOwn(new evUICEbyCheckDesignCenter()); }
void CUICEbyControl::checkDesignOutline() { postOwn(new evUICEbyCheckDesignOutline()); }
void CUICEbyControl::checkDesignTopLeft() { postOwn(new evUICEbyCheckDesignTopLeft()); }
void CUICEbyControl::checkDesignTopRight() { postOwn(new evUICEbyCheckDesignTopRight()); }
void CUICEbyControl::deleteDesign() { postOwn(new evUICEbyDeleteDesign()); }
void CUICEbyControl::editDesign() { postOwn(new evUICEbyEditDesign()); }
void CUICEbyControl::endlessEbyFillHoop() { postOwn(new evUICEbyEndlessEbyFillHoop()); }
void CUICEbyControl::escape() { postOwn(new evUICEbyEscape()); }
void CUICEbyControl::setMode(int32_t screen) { postOwn(new evUICEbyMode(screen)); }
void CUICEbyControl::moveHoopToThreadingPosition() { postOwn(new evUICEbyMoveHoopToThreadingPosition()); }
void CUICEbyControl::newDesign() { postOwn(new evUICEbyNewDesign()); }
void CUICEbyControl::ok() { postOwn(new evUICEbyOK()); }
void CUICEbyControl::removeBastingStitches() { postOwn(new evUICEbyRemoveBastingStitches()); }
void CUICEbyControl::resequenceColorLayers(bool resequence) { postOwn(new evUICEbyResequenceColorLayers(resequence)); }
void CUICEbyControl::saveDesign() { postOwn(new evUICEbySaveDesign()); }
void CUICEbyControl::selectDesignByNumber() { postOwn(new evUICEbySelectDesignByNumber()); }
void CUICEbyControl::selectTestDesign() { postOwn(new evUICEbySelectTestDesign()); }
void CUICEbyControl::skipStitches(int32_t count) { postOwn(new evUICEbySkipStitches(count)); }
void CUICEbyControl::startShaper() { postOwn(new evUICEbyStartShaper()); }
void CUICEbyControl::stitchOut() { postOwn(new evUICEbyStitchOut()); }
void CUICEbyControl::undoSkipStitches() { postOwn(new evUICEbyUndoSkipStitches()); }

CUICEbyControl::CActionSetMode* CUICEbyControl::createSetModeAction(int32_t mode) {
    return new CActionSetMode(this, mode);
}

// ---- the chart's operations

void CUICEbyControl::doInitialize(UICI::CUIConfirmationTokenRef token) {
    MSBI::IMsgBusMGR* bus = MSBI::IMsgBusMGR::instance();
    // The test for an existing subscription keeps a second initialization from subscribing twice.
    if (bus != nullptr && bus->getMsgBus() != nullptr && !isSubscribed()) {
        CMsgHandler::subscribe(1);
        enable(MSBI::CMsgEbyLoadStitchData::TYPE, true);
    }
    announcements_.follow(kMoveHoopParameter);
    hoop_->addHoopCB(this);
    design_->addDesignCB(this);
    if (text_ != nullptr && selectByNumber_ != nullptr) text_->addCallback(selectByNumber_);
    setTutorialActive(false);
    // The stitch data leaves from this thread: the thread manager is to know it.
    THMI::IWinThread* ui = THMI::IWinThread::findInstance();
    THM::CThreadMgr* threads = THM::CThreadMgr::findInstance();
    if (owner_.findThread() == nullptr && ui != nullptr && threads != nullptr &&
        ui->getThread() == OMReactive::getThread()) {
        // Registered just when the control runs on the UI thread and its owner has no thread yet.
        // The destructor removes the entry again.
        threads->registerThreadOwner(&owner_);
    }
    // Recalculation is tied to this control's thread, and doDeinitialize() clears it again.
    if (UEPI::IUepMGR* engine = UEPI::IUepMGR::getInstance()) engine->setRecalculationThread(OMReactive::getThread());
    container().initialize(token);
}

void CUICEbyControl::doDeinitialize(UICI::CUIConfirmationTokenRef token) {
    MSBI::IMsgBusMGR* bus = MSBI::IMsgBusMGR::instance();
    // Undoes doInitialize(): the callbacks are removed before the container is deinitialized, so
    // the design and the hoop no longer call in during that step.
    if (isSubscribed() && bus != nullptr && bus->getMsgBus() != nullptr) unsubscribe();
    hoop_->removeHoopCB(this);
    design_->removeDesignCB(this);
    if (text_ != nullptr && selectByNumber_ != nullptr) text_->removeCallback(selectByNumber_);
    setTutorialActive(false);
    if (UEPI::IUepMGR* engine = UEPI::IUepMGR::getInstance()) engine->setRecalculationThread(nullptr);
    container().deinitialize(token);
}

void CUICEbyControl::refreshStitchModels() {
    if (totalStitches_ != nullptr) totalStitches_->updateText();
    if (layerStitches_ != nullptr) layerStitches_->updateText();
}

void CUICEbyControl::prepareStitchOut() {
    // The snapshot must come before the reordering and the basting stitches, because
    // leaveStitchOut() returns to it.
    design_->saveSnapshot();
    if (resequence_ != nullptr) {
        resequence_->setDefaultValue(0);
        if (resequence_->value() != 0) design_->resequenceColorLayers();
    }
    if (design_->isEditFunctionAllowed(CUICEbyCombinedDesign::kEditOneColor)) {
        bool monochrome = false;
        // What counts is whether a value has been announced, not which one. An existing choice
        // stays, and false is sent when there is none.
        if (!announcedBool(kMonochromeParameter, monochrome)) {
            CMsgPARChangeParameterSender::sendBool(kMonochromeParameter, false);
        }
    } else {
        CMsgPARChangeParameterSender::send(
            MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(kMonochromeParameter)));
    }
    const int32_t basting = basting_ != nullptr ? static_cast<int32_t>(basting_->value()) : 0;
    // 0 adds nothing, 1 adds basting stitches with alongHoop false, and 2 adds them with it true.
    if (basting > 0) design_->addBastingStitches(basting == 2);
    setCurrentStitchIndex(0);
    setTotalRemainingStitchingTime(0);
    setLayerRemainingStitchingTime(0);
    setSkipStitchCount(0);
    design_->setStitchIndex(0);
    int32_t start = 0;
    resumeStitch_ = -1;
    int32_t stored = -1;
    if (readResumeWord(stored)) resumeStitch_ = stored;
    if (resumeStitch_ >= 0) {
        // A stored 1200 starts at stitch 1200 and counts as 1200 skipped, so undoing the skip
        // leads back to 1200 - 1200 = 0.
        start = resumeStitch_;
        setSkipStitchCount(resumeStitch_);
    }
    endlessLinkPointAuto();
    design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
    design_->setStitchIndex(start);
    design_->setStopLayerMode(true);
    drawerMode(1);
    if (design_->sendStitchData(start)) {
        // A resumed stitch-out shows its progress at the stitch the hoop is sent to, which the
        // next start sews first.
        if (resumeStitch_ >= 0) setCurrentStitchIndex(design_->getStitchIndex());
        // Needed even at stitch 0: setCurrentStitchIndex() returns early when the index is
        // unchanged, though the design behind the remaining counts may be different.
        refreshStitchModels();
        // Running is allowed only after the stitch data has gone out. If sending fails, the screen
        // goes back to editing through the queue.
        CMsgEBYRunningIsAllowedSender::send(true);
    } else {
        postOwn(new evUICEbyEditDesign());
    }
}

void CUICEbyControl::leaveStitchOut() {
    // Running is forbidden first, and then an empty pointer replaces the stitch data.
    CMsgEBYRunningIsAllowedSender::send(false);
    CMsgEBYStitchDataSender::send(MMU::CRcPtr<EBYI::CEbyStitches>());
    resumeStitch_ = currentStitch_;
    // Read before the snapshot is restored, since the restored design may have an index of its
    // own.
    int32_t index = design_->getStitchIndex();
    if (index < 0) index = 0;
    design_->restoreSnapshot();
    design_->removeBastingStitches();
    design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
    design_->setStopLayerMode(false);
    // Searches onwards from the old place for a stitch inside the hoop, then once more from the
    // beginning. If neither finds one, the index is left alone.
    int32_t stitch = design_->findStitchInHoop(index, true);
    if (stitch < 0) stitch = design_->findStitchInHoop(0, true);
    if (stitch >= 0) design_->setStitchIndex(stitch);
    drawerMode(0);
}

void CUICEbyControl::restartStitchOut(bool alongHoop) {
    int32_t runMode = 0;
    int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    // In this run mode nothing is touched, neither the counters nor the design.
    if (runMode == kSetupRunMode) return;
    setCurrentStitchIndex(0);
    setTotalRemainingStitchingTime(0);
    setLayerRemainingStitchingTime(0);
    design_->addBastingStitches(alongHoop);
    design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
    design_->setStitchIndex(0);
    design_->setStopLayerMode(true);
    // Sewing starts again at stitch 0, so an older resume point no longer applies.
    clearResumePoint();
    setSkipStitchCount(0);
    if (design_->sendStitchData(0)) refreshStitchModels();
}

void CUICEbyControl::rewindDesign() {
    setCurrentStitchIndex(0);
    setTotalRemainingStitchingTime(0);
    setLayerRemainingStitchingTime(0);
    // Differs from restartStitchOut() in taking the basting stitches away and in not asking for
    // the run mode.
    design_->removeBastingStitches();
    design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
    design_->setStitchIndex(0);
    design_->setStopLayerMode(true);
    clearResumePoint();
    setSkipStitchCount(0);
    if (design_->sendStitchData(0)) refreshStitchModels();
}

void CUICEbyControl::moveHoopToStitch(int32_t stitch) {
    int32_t x = 0;
    int32_t y = 0;
    design_->getStitchPosition(stitch, x, y);
    // Position and index travel in one message, so the receiver gets them as a pair.
    CMsgEBYMoveHoopToPositionAndSetStitchIndexSender::send(x, y, static_cast<uint32_t>(stitch));
}

void CUICEbyControl::skipStitchesBy(int32_t count) {
    // One hoop move at a time: further skips are ignored until setSkipStitchCount() clears the
    // flag.
    if (hoopMovePending_ || count == 0) return;
    // Added in 64 bits so that a large count can't overflow, then limited. From stitch 50, a skip
    // of -80 gives -30 and becomes 0.
    int64_t target = int64_t{currentStitch_} + count;
    if (target < 0) target = 0;
    if (target > INT32_MAX) target = INT32_MAX;
    // The search follows the direction of the skip, so a backward skip looks for an earlier stitch
    // in the hoop.
    const int32_t stitch = design_->findStitchInHoop(static_cast<int32_t>(target), count >= 0);
    if (stitch < 0) return;
    // Set only once a stitch is found; otherwise no move would follow and later skips would stay
    // blocked.
    hoopMovePending_ = true;
    moveHoopToStitch(stitch);
}

void CUICEbyControl::undoSkippedStitches() {
    if (hoopMovePending_ || skipCount_ == 0) return;
    // At stitch 300 with 120 skipped, the target is 180. It has to be worked out before the count
    // is cleared below.
    int64_t target = int64_t{currentStitch_} - skipCount_;
    if (target < 0) target = 0;
    if (target > INT32_MAX) target = INT32_MAX;
    setSkipStitchCount(0);
    const int32_t stitch = design_->findStitchInHoop(static_cast<int32_t>(target), true);
    if (stitch >= 0) moveHoopToStitch(stitch);
}

bool CUICEbyControl::moveHoopAllowed() {
    bool move = true;
    // The parameter matters while editing. In other states, or without an announced value, the
    // hoop may move.
    if (isIn("editDesign")) announcedBool(kMoveHoopParameter, move);
    return move;
}

void CUICEbyControl::followDesignWithHoop() {
    int32_t x = 0;
    int32_t y = 0;
    design_->getHoopTargetPosition(x, y);
    if (moveHoopAllowed()) {
        // Moves the hoop to the design's target, or just sets that position on the hoop model when
        // moving is switched off.
        hoop_->moveHoopToPosition(x, y);
    } else {
        hoop_->setHoopPosition(x, y);
    }
}

bool CUICEbyControl::readResumeWord(int32_t& value) {
    // The lock comes before the test for a device and is held until the function returns, so the
    // device can't change between test and access.
    FSAI::IEepromDevice::CAcquire lock;
    if (!FSAI::IEepromDevice::isInstalled()) return false;
    return FSAI::IEepromDevice::getInstance(lock)->readFixedData(kResumeWord, value);
}

void CUICEbyControl::writeResumeWord(int32_t value) {
    FSAI::IEepromDevice::CAcquire lock;
    if (!FSAI::IEepromDevice::isInstalled()) return;
    FSAI::IEepromDevice::getInstance(lock)->writeFixedData(kResumeWord, value);
}

void CUICEbyControl::clearResumePoint() {
    // Without a resume point in memory the EEPROM isn't touched, which matters because this runs
    // on geometry changes while editing.
    if (resumeStitch_ < 0) return;
    resumeStitch_ = -1;
    int32_t stored = -1;
    // Written only if a point is stored, since EEPROM cells wear with each write.
    if (readResumeWord(stored) && stored >= 0) writeResumeWord(-1);
}

bool CUICEbyControl::hasResumePoint() {
    resumeStitch_ = -1;
    int32_t stored = -1;
    // The order matters: the snapshot is restored, and the design changed by it, only when a
    // stitch of 0 or more is stored. A result of -1 means that there was nothing to resume.
    if (readResumeWord(stored) && stored >= 0 && design_->restoreSnapshot() != -1) {
        resumeStitch_ = stored;
        return true;
    }
    resumeStitch_ = -1;
    return false;
}

// ---- counters

void CUICEbyControl::setLayerRemainingStitchingTime(int32_t minutes) {
    if (minutes == layerTime_) return;
    layerTime_ = minutes;
    if (layerTimeModel_ != nullptr) layerTimeModel_->updateText();
}

void CUICEbyControl::setTotalRemainingStitchingTime(int32_t minutes) {
    if (minutes == totalTime_) return;
    totalTime_ = minutes;
    if (totalTimeModel_ != nullptr) totalTimeModel_->updateText();
}

void CUICEbyControl::setCurrentStitchIndex(int32_t index) {
    if (index == currentStitch_) return;
    currentStitch_ = index;
    refreshStitchModels();
}

void CUICEbyControl::setSkipStitchCount(int32_t count) {
    // Cleared before the comparison, so an unchanged count also ends the wait for a hoop move.
    hoopMovePending_ = false;
    if (count == skipCount_) return;
    skipCount_ = count;
    if (skipModel_ != nullptr) skipModel_->updateText();
}

void CUICEbyControl::setThreadBroken(bool broken) {
    if (threadBroken_ != nullptr) threadBroken_->setValue(broken ? 1.0f : 0.0f);
}

void CUICEbyControl::setTutorialActive(bool active) {
    if (active == tutorial_) return;
    tutorial_ = active;
    if (tutorialModel_ != nullptr) tutorialModel_->notify();
}

// ---- callbacks

void CUICEbyControl::onHoopAttached() { postOwn(new evUICEbyHoopAttached()); }
void CUICEbyControl::onHoopDataChanged() { postOwn(new evUICEbyHoopDataChanged()); }
void CUICEbyControl::onHoopMovingNotAllowed() { postOwn(new evUICEbyHoopMovingNotAllowed()); }
void CUICEbyControl::onNoHoopAttached() { postOwn(new evUICEbyNoHoopAttached()); }
void CUICEbyControl::onHoopPosChanged() { postOwn(new evUICEbyHoopPosChanged()); }

void CUICEbyControl::onSelectedHoopChanged() {
    // Acts at once instead of posting. The design is null after releaseAll(), hence the test.
    if (design_ != nullptr) design_->moveDesignToHoopCenter(nullptr);
}

void CUICEbyControl::onDesignChanged(bool geometryChanged, int) {
    // An edit makes the stored stitch number meaningless for the changed design. This comes before
    // the test below, so it also happens when no event is posted.
    if (geometryChanged && isIn("editDesign")) clearResumePoint();
    // While one such event exists, further changes add none, so a burst of changes leads to a
    // single one.
    if (evUICEbyDesignChanged::blocksInUse() > 0) return;
    postOwn(new evUICEbyDesignChanged());
}

void CUICEbyControl::onStitchIndexChanged(int oldStitch, int newStitch, int realStitchCount) {
    postOwn(new evUICEbyNearestStitchSelected(oldStitch, newStitch, realStitchCount));
}

void CUICEbyControl::onStopLayerChanged(int oldLayer, int newLayer) {
    // Layer changes made by the control while it prepares or leaves stitch-out are not reported
    // outside this state.
    if (isIn("readyToStitch")) postOwn(new evUICEbyStopLayerSelected(oldLayer, newLayer));
}

void CUICEbyControl::onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull() || parameter->getId() != kMoveHoopParameter || !isIn("editDesign")) return;
    const PARI::CVariant* variant = parameter->getValue(PARI::CParameter::TEMP, true);
    if (variant == nullptr || !variant->isNumeric()) return;
    if (variant->asLong() != 0) {
        // Allowing the move sends the hoop to the design straight away; forbidding it sends the
        // hoop to its defined position.
        followDesignWithHoop();
    } else {
        hoop_->moveToDefinedPosition();
    }
}

void CUICEbyControl::onMsgEBYStitchingStarted(const EBYI::CMsgEBYStitchingStarted&) {
    postOwn(new evUICEbyStitchingStarted());
}

void CUICEbyControl::onMsgEBYStitchingStatus(const EBYI::CMsgEBYStitchingStatus& message) {
    postOwn(new evUICEbyStitchingStatus(static_cast<int32_t>(message.getStitchIndex()),
                                        static_cast<int32_t>(message.getLayerIndex()), message.getLayerTime(),
                                        message.getTotalTime()));
}

void CUICEbyControl::onMsgEBYStitchingStopped(const EBYI::CMsgEBYStitchingStopped& message) {
    switch (message.getStopReason()) {
        case EBYI::eEndOfLayer:
        case EBYI::eEndOfDesign: {
            // A stop layer follows while the selected one is not the last.
            const bool layerFollows = design_->getStopLayerIndex() < design_->getStopLayerCount() - 1;
            // Both stop reasons are decided by the layer index: with four stop layers, stopping at
            // index 2 finishes a layer, and at index 3 the design.
            if (layerFollows) {
                postOwn(new evUICEbyStitchingStoppedLayerFinished());
            } else {
                postOwn(new evUICEbyStitchingStoppedDesignFinished());
            }
            break;
        }
        case EBYI::eBeginSecured:
            postOwn(new evUICEbyStitchingStoppedBeginSecured());
            break;
        case EBYI::eNoStop:
            postOwn(new evUICEbyStitchingStoppedByUser());
            break;
        case EBYI::eThreadBreak:
            postOwn(new evUICEbyThreadBreakage());
            break;
        case EBYI::eOutOfHoop: {
            const int64_t next = int64_t{design_->getStitchIndex()} + 1;
            // Looks past the current stitch for one inside the hoop. If none is left, the design
            // counts as finished. The 64-bit sum keeps the step beyond INT32_MAX from wrapping.
            const int32_t stitch = next > INT32_MAX ? -1 : design_->findStitchInHoop(static_cast<int32_t>(next), true);
            if (stitch < 0) {
                postOwn(new evUICEbyStitchingStoppedDesignFinished());
            } else {
                postOwn(new evUICEbyStitchingStoppedNextStitchOutOfHoop());
            }
            break;
        }
        case EBYI::eThreadBreakAsked: {
            // Held to the end of this case, so the system mode stays locked while the box waits
            // for its answer.
            MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
            // The answer 0 sends the hoop to its defined position and counts as a stop by the
            // user; other answers are handled as a thread break.
            if (UICUtil::IUIWinMsgBox::requestBox(kThreadBreakBox, kThreadBreakPage, ParameterPtr()) == 0) {
                CMsgEBYMoveToDefinedPositionSender::send(kDefinedPosition);
                postOwn(new evUICEbyStitchingStoppedByUser());
            } else {
                postOwn(new evUICEbyThreadBreakage());
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace UICEby
