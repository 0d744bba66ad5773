// The control's statechart: its states with their entries and exits, and the
// transitions of each region.
#include <cstdint>

#include "uepi/cueprect.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebyendlesseby.h"
#include "uiceby/cuicebydrawer.h"
#include "uiceby/cuicebycontrolmodels.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/cuicebyshaper.h"
#include "uiceby/uicebyproductlayout.h"
#include "uiceby/uicebytrace.h"
#include "maci/cmsgmaclocksystemmode.h"
#include "uicutil/iuiwinmsgbox.h"

namespace UICEby {

namespace {

using C = CUICEbyControl;

constexpr int32_t kDiscardShaping = 3;
constexpr int32_t kMoveY = 3;
constexpr int32_t kDeleteBox = 7;
constexpr int32_t kFirstHoop = 2;

// Starting on activation: a stored resume point, the first choice of a design, or editing.
enum EStart : int32_t { kResume = 0, kChoose = 1, kEdit = 2 };

// The eight pass-through states of one region for its side of the four crossings.
constexpr const char* kCrossings[] = {"STITCHOUT", "EDITDESIGN", "NO_HOOP_ATTACHED", "HOOP_MOVING_NOT_ALLOWED"};

}  // namespace

// Drawer and endless model may be absent; these small helpers then do nothing, so the chart's
// actions need not check.
void CUICEbyControl::drawerMode(int32_t mode) {
    if (drawer_ != nullptr) drawer_->setMode(mode);
}

void CUICEbyControl::endlessLinkPointAuto() {
    if (endless_ != nullptr) endless_->selectReferenceLinkPoint(0);
}

void CUICEbyControl::endlessMarkers() {
    if (endless_ == nullptr) return;
    endless_->prepareEndlessMarkers();
    endless_->addEndlessMarkers();
}

// Creates the states first and the transitions after them, since transitions look their states up
// by name. The names must therefore be unique across the chart, which is why similar states carry
// a prefix such as stitchOut_, and must match the lookups letter for letter. The root state is set
// last, on the finished chart.
void CUICEbyControl::initStatechart() {
    auto s = [this](const char* name) { return State(this, chart_.find(name)); };
    auto eby = chart_.orState("EbyControl");
    chart_.leaf("uninitialized", eby);
    auto initialized = chart_.orState("initialized", eby);
    chart_.leaf("waitingForStart", initialized);
    auto activated = chart_.orState("EBYActivated", initialized);

    // Stitch-out.
    auto stitchOut =
        chart_.orState("stitchOut", activated).entry([](C&) { CModelCalibrateAllowed::setAllowed(false); });
    // The answer to detectHoop arrives as one of three events: hoop attached, no hoop, or moving
    // not allowed. The timer covers the case that none comes. It is shared with
    // stitchOut_noHoopAttached, so each of the two cancels it on exit and cannot leave its timeout
    // to the other.
    chart_.leaf("detectingHoop", stitchOut)
        .initial()
        .entry([](C& o) {
            o.setView(10);
            o.hoop_->detectHoop();
            o.hoopTimer_.schedule(kDetectHoopMs);
        })
        .exit([](C& o) { o.hoopTimer_.cancel(); });
    // A stitch-out without a hoop is refused in words: the violated-conditions window asks for one.
    chart_.leaf("stitchOut_noHoopAttached", stitchOut)
        .entry([](C& o) {
            o.setView(9);
            o.refusals_.tell(C::kStitchOutConditions);
            o.hoopTimer_.schedule(kNoHoopMs);
        })
        .exit([](C& o) { o.hoopTimer_.cancel(); });
    // This pair of actions serves five recalculation states. enterRecalculation posts evUICEbyOK
    // at once when there is nothing to do, so a state using it needs a way out on that event, its
    // own or its parent's.
    chart_.leaf("stitchOut_recalculateStitches", stitchOut).entry(&C::enterRecalculation).exit(&C::leaveRecalculation);
    chart_.leaf("stitchOut_checkDesignFitsIntoHoop", stitchOut).entry(&C::checkDesignFits);
    // Entry and exit belong to the whole of stitching. Moving between running, idle, thread
    // tension, the endless states and the finished design stays inside and does not repeat them.
    auto ready = chart_.orState("readyToStitch", stitchOut).entry(&C::prepareStitchOut).exit(&C::leaveStitchOut);
    chart_.leaf("readyToStitch_threadTension", ready).entry([](C& o) { o.setView(18); });
    // The exit undoes what enterThreadingPosition did: the hoop goes back to the saved position,
    // and running, barred on entry, is allowed again.
    chart_.leaf("threadingPosition", ready).entry(&C::enterThreadingPosition).exit([](C& o) {
        o.hoop_->returnToSavedPosition(true);
        o.CMsgEBYRunningIsAllowedSender::send(true);
    });
    auto running = chart_.orState("stitchRunning", ready);
    chart_.leaf("threadTension", running).entry([](C& o) { o.setView(18); });
    chart_.leaf("running", running).initial().entry([](C& o) {
        // Starting the machine settles what came before it: skipped stitches are no longer counted
        // and a thread breakage is over.
        o.setSkipStitchCount(0);
        o.setThreadBroken(false);
        o.setView(8);
        o.drawerMode(2);
    });
    // The history lets Escape from thread tension or the threading position return to the idle
    // state that was left, such as skippingStitches, and not always to stitchStopped.
    auto idle = chart_.orState("stitchIdle", ready).initial().history();
    // The exit action stores the placement on any way out of this state, so changes made while
    // stopped are kept in the snapshot.
    chart_.leaf("stitchStopped", idle)
        .entry([](C& o) {
            o.setThreadBroken(false);
            o.setView(7);
            o.drawerMode(5);
        })
        .exit([](C& o) { o.design_->saveSnapshotPlacement(); });
    // The skip count is meaningful only in this state and is set to 0 on leaving it, whether by a
    // start, by OK or by Escape.
    chart_.leaf("skippingStitches", idle)
        .entry([](C& o) {
            o.setView(23);
            o.drawerMode(2);
        })
        .exit([](C& o) { o.setSkipStitchCount(0); });
    // Waits for the start for a limited time. If stitching does not begin before the timer ends,
    // the chart falls back to stitchStopped; a start cancels the timer through the exit.
    chart_.leaf("readyToStart", idle)
        .entry([](C& o) {
            o.setView(11);
            o.readyTimer_.schedule(kReadyToStartMs);
        })
        .exit([](C& o) { o.readyTimer_.cancel(); });
    chart_.leaf("nextStitchOutOfHoop", idle).entry([](C& o) {
        // The machine must not run on to a stitch it cannot reach. nextStitchOutOfHoopConfirmed
        // allows running again once it has found a stitch inside the hoop.
        o.CMsgEBYRunningIsAllowedSender::send(false);
        o.setView(16);
        o.drawerMode(2);
    });
    chart_.leaf("layerFinished", idle).entry([](C& o) {
        // In this layout the layer prompt is not shown. The posted Escape is answered by
        // stitchIdle, which moves on to stitchStopped.
        if (gEbyProductLayout) {
            o.postOwn(new evUICEbyEscape());
            return;
        }
        o.setView(13);
        o.drawerMode(2);
    });
    chart_.leaf("beginSecured", idle).entry([](C& o) {
        o.setView(14);
        o.drawerMode(2);
    });
    // Running is barred for the whole of the border repeat, as fabric and hoop are being moved.
    // leaveEndlessEmbroidery lifts this on the way back to stitchIdle.
    auto endless =
        chart_.orState("endlessEmbroidery", ready).entry([](C& o) { o.CMsgEBYRunningIsAllowedSender::send(false); });
    chart_.leaf("borderEbyRefStart", endless).entry(&C::startBorderRepeat).exit(&C::leaveBorderRepeat);
    // The first step of a border repeat: the hoop goes to its defined position so that the fabric
    // can be moved. OK leads to borderEbyRefStart, and Escape there returns here.
    chart_.leaf("borderEbyMoveFabric", endless).initial().entry([](C& o) {
        o.hoop_->moveToDefinedPosition();
        o.setView(25);
        o.drawerMode(0);
        o.design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
        o.design_->setStopLayerMode(false);
    });
    chart_.leaf("designFinished", ready).entry(&C::enterDesignFinished);
    // Each crossing gets two states on this side and two more under createDesign, so a change of
    // region passes through four of them.
    for (const char* crossing : kCrossings) {
        chart_.leaf((std::string("stitchOut_") + crossing + "HelperState").c_str(), stitchOut);
        chart_.leaf((std::string("stitchOut_stitchOut_") + crossing + "HelperState").c_str(), stitchOut);
    }

    // Design creation.
    auto create = chart_.orState("createDesign", activated).entry([](C&) { CModelCalibrateAllowed::setAllowed(true); });
    chart_.leaf("editDesign", create).initial().entry([](C& o) {
        // The hoop follows on every entry, not just on evUICEbyDesignChanged, because the design
        // may have been loaded or changed while another state was active.
        o.followDesignWithHoop();
        o.drawerMode(0);
        o.setView(6);
    });
    // Remembers whether a design was being replaced or added, so that Escape from
    // createDesign_deleteDesign returns to the right one of the two.
    auto selectDesign = chart_.orState("selectDesign", create).history();
    auto newDesign = chart_.orState("newDesign", selectDesign).history();
    chart_.leaf("newDesign_select", newDesign).entry([](C& o) { o.setView(0); });
    chart_.leaf("newDesign_findByNumber", newDesign).entry([](C& o) { o.setView(1); });
    auto addDesign = chart_.orState("addDesign", selectDesign).history();
    // Shows the same screens as newDesign. The difference lies in the transitions: a design loaded
    // from here goes to loadAddedDesign and joins the combination.
    chart_.leaf("select", addDesign).entry([](C& o) { o.setView(0); });
    chart_.leaf("findByNumber", addDesign).entry([](C& o) { o.setView(1); });
    // Deleting from the selection of designs lies outside saveDeleteDesign, so this state sets and
    // removes the read-only filter itself. Its counterpart deleteDesign gets the filter from its
    // parent.
    chart_.leaf("createDesign_deleteDesign", create)
        .entry([](C& o) {
            o.setView(4);
            o.clearCatalogSelection();
            o.applyReadOnlyFilter(true);
        })
        .exit([](C& o) { o.applyReadOnlyFilter(false); });
    auto saveDelete = chart_.orState("saveDeleteDesign", create).entry(&C::enterSaveDelete).exit(&C::leaveSaveDelete);
    // Stitches are brought up to date before saveDesign can be reached, because both the written
    // design and the space reckoned for it depend on them.
    chart_.leaf("recalculateStitches", saveDelete).initial().entry(&C::enterRecalculation).exit(&C::leaveRecalculation);
    chart_.leaf("saveDesign", saveDelete).entry([](C& o) { o.setView(2); });
    chart_.leaf("saving", saveDelete).entry(&C::enterSaving).exit(&C::leaveSaving);
    chart_.leaf("deleteDesign", saveDelete).entry([](C& o) {
        o.clearCatalogSelection();
        o.setView(5);
    });
    auto settings = chart_.orState("stitchSettings", create);
    chart_.leaf("change", settings).entry([](C& o) { o.setView(24); });
    chart_.leaf("apply", settings).entry(&C::enterRecalculation).exit(&C::leaveRecalculation);
    // The exit is on the parent state, so it runs once on leaving the shaper, by OK or by Escape,
    // and not when recalcStitches hands over to doShaping. The shaper may not exist, hence the
    // check.
    auto shaper = chart_.orState("shaper", create).exit([](C&) {
        if (CUICEbyShaper* instance = CUICEbyShaper::getInstance()) instance->perform(kDiscardShaping);
    });
    chart_.leaf("recalcStitches", shaper).entry(&C::enterRecalculation).exit(&C::leaveRecalculation);
    chart_.leaf("doShaping", shaper).entry([](C& o) { o.setView(32); });
    auto fill = chart_.orState("endlessEbyFillHoop", create);
    chart_.leaf("endlessPrepare", fill).entry([](C& o) { o.setView(27); });
    // Markers are added only after leaveRecalculation, so that they are set on stitches no
    // recalculation is still working on.
    chart_.leaf("endlessEbyFillHoop_recalculateStitches", fill).entry(&C::enterRecalculation).exit([](C& o) {
        o.leaveRecalculation();
        o.endlessMarkers();
    });
    chart_.leaf("changeThreadBrand", create).entry([](C& o) { o.setView(22); });
    auto outline = chart_.orState("checkDesignOutline", create);
    chart_.leaf("detectHoop", outline)
        .entry([](C& o) {
            o.setView(10);
            // Asks for the hoop much as stitch-out does, but with its own timer, and the answers
            // are handled by the transitions of detectHoop. The outline check thus never enters
            // the stitch-out region.
            o.CMsgEBYDetectHoopSender::send();
            o.outlineTimer_.schedule(kOutlineDetectMs);
        })
        .exit([](C& o) { o.outlineTimer_.cancel(); });
    chart_.leaf("noHoopAttached", outline)
        .entry([](C& o) {
            o.setView(9);
            o.outlineTimer_.schedule(kNoHoopMs);
        })
        .exit([](C& o) { o.outlineTimer_.cancel(); });
    chart_.leaf("checkDesignFitsIntoHoop", outline).entry(&C::checkDesignFits);
    chart_.leaf("checkDesignPositions", outline).entry([](C& o) {
        o.design_->setStopLayerMode(false);
        // The check begins at the top left corner; the five check events then choose among the
        // corners and the centre.
        o.moveToOutline(0);
        o.drawerMode(0);
        o.setView(12);
    });
    for (const char* crossing : kCrossings) {
        chart_.leaf((std::string(crossing) + "HelperState").c_str(), create);
        chart_.leaf((std::string("createDesign_") + crossing + "HelperState").c_str(), create);
    }

    // Life cycle and activation.
    chart_.on<evUICEbyInitialize>(s("uninitialized"))
        .action([](C& o, evUICEbyInitialize& e) { o.doInitialize(e.token); })
        .to(initialized);
    chart_.on<evUICEbyDeInitialize>(initialized)
        .action([](C& o, evUICEbyDeInitialize& e) { o.doDeinitialize(e.token); })
        .to(s("uninitialized"));
    chart_.on<evUICEbyDispatchMsg>(initialized).action([](C& o, evUICEbyDispatchMsg& e) {
        // The message is taken out of the event first, so that this action alone holds the
        // reference and gives it back exactly once with release. In between, accept calls back
        // into the control.
        MSBI::IMsg* message = e.message;
        e.message = nullptr;
        if (message == nullptr) return;
        message->accept(&o);
        message->release();
    });
    // The conditional default of createDesign, chosen once on activation.
    chart_.on<evUICEbyStart>(s("waitingForStart"))
        .guard([](C& o) { return o.activationChoice() == kResume; })
        .action([](C& o) { o.startOnActivation(kResume); })
        .to(s("editDesign"));
    // The order of the three start transitions matters. The first guard calls activationChoice,
    // which works out the choice and stores it; this guard only reads the stored value; the last
    // transition has no guard and takes what is left.
    chart_.on<evUICEbyStart>(s("waitingForStart"))
        .guard([](C& o) { return o.startChoice_ == kChoose; })
        .action([](C& o) { o.startOnActivation(kChoose); })
        .to(newDesign);
    chart_.on<evUICEbyStart>(s("waitingForStart")).action([](C& o) { o.startOnActivation(kEdit); }).to(s("editDesign"));
    chart_.on<evUICEbyTerminate>(eby).action(&C::releaseAll).terminate();
    // Handled on the parent of both regions, so a screen can be requested in either of them. It
    // changes the view but not the state.
    chart_.on<evUICEbyMode>(activated).action([](C& o, evUICEbyMode& e) { o.setView(e.screen); });
    chart_.on<evUICEbySelectTestDesign>(create).action(&C::openTestDesigns).to(newDesign);

    // The crossings between the two regions.
    chart_.on<evUICEbyEditDesign>(stitchOut).to(s("stitchOut_EDITDESIGNHelperState"));
    // Stitch-out starts from editDesign alone and needs at least one design; with an empty
    // combination the event has no effect here.
    chart_.on<evUICEbyStitchOut>(s("editDesign"))
        .guard([](C& o) { return o.design_->getDesignCount() != 0; })
        .to(s("STITCHOUTHelperState"));
    // Completion transitions fire without an event, so the four helper states are passed in one
    // go. The last one enters stitchOut, whose initial state is detectingHoop.
    chart_.completion(s("STITCHOUTHelperState")).to(s("createDesign_STITCHOUTHelperState"));
    chart_.completion(s("createDesign_STITCHOUTHelperState")).to(s("stitchOut_stitchOut_STITCHOUTHelperState"));
    chart_.completion(s("stitchOut_stitchOut_STITCHOUTHelperState")).to(s("stitchOut_STITCHOUTHelperState"));
    chart_.completion(s("stitchOut_STITCHOUTHelperState")).to(stitchOut);
    // The three ways back differ in name only. EDITDESIGN, for instance, runs through
    // stitchOut_EDITDESIGNHelperState, stitchOut_stitchOut_EDITDESIGNHelperState,
    // createDesign_EDITDESIGNHelperState and EDITDESIGNHelperState to editDesign.
    for (const char* crossing : {"EDITDESIGN", "NO_HOOP_ATTACHED", "HOOP_MOVING_NOT_ALLOWED"}) {
        const std::string name(crossing);
        chart_.completion(s(("stitchOut_" + name + "HelperState").c_str()))
            .to(s(("stitchOut_stitchOut_" + name + "HelperState").c_str()));
        chart_.completion(s(("stitchOut_stitchOut_" + name + "HelperState").c_str()))
            .to(s(("createDesign_" + name + "HelperState").c_str()));
        chart_.completion(s(("createDesign_" + name + "HelperState").c_str())).to(s((name + "HelperState").c_str()));
        chart_.completion(s((name + "HelperState").c_str())).to(s("editDesign"));
    }

    buildStitchOut();
    buildStitching();
    buildCreateDesign();
    buildSaveDelete();
    setRootState(chart_.getRoot());
}

void CUICEbyControl::buildStitchOut() {
    auto s = [this](const char* name) { return State(this, chart_.find(name)); };
    const State detecting = s("detectingHoop");
    const State noHoop = s("stitchOut_noHoopAttached");
    const State recalc = s("stitchOut_recalculateStitches");
    const State fits = s("stitchOut_checkDesignFitsIntoHoop");
    chart_.on<evUICEbyHoopAttached>(detecting).to(recalc);
    // The event posted here is handled in stitchOut_noHoopAttached and leads on to editing at
    // once, whereas a detection that timed out stays in that state for kNoHoopMs.
    chart_.on<evUICEbyNoHoopAttached>(detecting).action([](C& o) { o.postOwn(new evUICEbyEditDesign()); }).to(noHoop);
    chart_.onTimeout(hoopTimer_, detecting).to(noHoop);
    // Back to editing, and told: the violated-conditions window names what keeps the hoop still.
    chart_.on<evUICEbyHoopMovingNotAllowed>(detecting)
        .action([](C& o) { o.refusals_.tell(C::kHoopMoveConditions); })
        .to(s("stitchOut_HOOP_MOVING_NOT_ALLOWEDHelperState"));
    chart_.onTimeout(hoopTimer_, noHoop).to(s("stitchOut_NO_HOOP_ATTACHEDHelperState"));
    chart_.on<evUICEbyOK>(recalc).to(fits);
    // Escape ends the recalculation, through the exit action, but not the stitch-out: the chart
    // goes on to the hoop check just as on OK.
    chart_.on<evUICEbyEscape>(recalc).to(fits);
    // checkDesignFits posts this OK itself when the design is inside the hoop. Otherwise the
    // screen stays until the person answers it or goes back to editing.
    chart_.on<evUICEbyOK>(fits).to(s("readyToStitch"));
}

void CUICEbyControl::buildStitching() {
    auto s = [this](const char* name) { return State(this, chart_.find(name)); };
    const State ready = s("readyToStitch");
    const State readyTension = s("readyToStitch_threadTension");
    const State threading = s("threadingPosition");
    const State runningState = s("stitchRunning");
    const State tension = s("threadTension");
    const State running = s("running");
    const State idle = s("stitchIdle");
    const State stopped = s("stitchStopped");
    const State skipping = s("skippingStitches");
    const State readyToStart = s("readyToStart");
    const State outOfHoop = s("nextStitchOutOfHoop");
    const State layerFinished = s("layerFinished");
    const State secured = s("beginSecured");
    const State endless = s("endlessEmbroidery");
    const State refStart = s("borderEbyRefStart");
    const State moveFabric = s("borderEbyMoveFabric");
    const State finished = s("designFinished");

    // Handled on the parent, so a late status from the machine still updates stitch and times
    // after stitching has stopped.
    chart_.on<evUICEbyStitchingStatus>(ready).action(&C::stitchingStatus);
    chart_.on<evUICEbyStitchingStarted>(readyTension).to(tension);
    chart_.on<evUICEbyEscape>(readyTension).toHistory(idle);
    chart_.on<evUICEbyEscape>(threading).toHistory(idle);
    // A breakage leads to skippingStitches, where the person can step back to the stitch at which
    // the thread was lost before starting again.
    chart_.on<evUICEbyThreadBreakage>(runningState).action([](C& o) { o.setThreadBroken(true); }).to(skipping);
    chart_.on<evUICEbyStitchingStoppedByUser>(runningState).to(stopped);
    chart_.on<evUICEbyStitchingStoppedBeginSecured>(runningState).to(secured);
    // The next stop layer is selected before layerFinished is entered: after layer 2, layer 3 is
    // already the selected one when the prompt appears.
    chart_.on<evUICEbyStitchingStoppedLayerFinished>(runningState)
        .action([](C& o) { o.design_->selectStopLayer(o.design_->getStopLayerIndex() + 1); })
        .to(layerFinished);
    chart_.on<evUICEbyStitchingStoppedDesignFinished>(runningState).to(finished);
    chart_.on<evUICEbyStitchingStoppedNextStitchOutOfHoop>(runningState).to(outOfHoop);
    chart_.on<evUICEbyEscape>(tension).to(running);
    chart_.on<evUICEbyAdjustThreadTension>(running).to(tension);

    chart_.on<evUICEbyAdjustThreadTension>(idle).to(readyTension);
    chart_.on<evUICEbyMoveHoopToThreadingPosition>(idle).to(threading);
    chart_.on<evUICEbyEndlessEbyFillHoop>(idle).to(endless);
    chart_.on<evUICEbyStopLayerSelected>(idle).action(
        [](C& o, evUICEbyStopLayerSelected& e) { o.stopLayerChanged(e.oldLayer); });
    chart_.on<evUICEbySkipStitches>(idle).to(skipping);
    chart_.on<evUICEbyStitchingStarted>(idle).to(runningState);
    chart_.on<evUICEbyHoopDataChanged>(idle).action([](C& o) {
        // The basting value is 0 for none; 2 asks for stitches along the hoop, and other positive
        // values for the other kind. A missing model counts as 0.
        const int32_t basting = o.basting_ != nullptr ? static_cast<int32_t>(o.basting_->value()) : 0;
        // A changed hoop restarts the stitch-out only while the first stop layer is selected, so
        // that later layers do not lose their progress.
        if (basting > 0 && o.design_->getStopLayerIndex() == 0) o.restartStitchOut(basting == 2);
    });
    chart_.on<evUICEbyEscape>(idle).to(stopped);

    chart_.on<evUICEbyRemoveBastingStitches>(stopped).action(&C::rewindDesign);
    chart_.on<evUICEbyAddBastingStitches>(stopped).action(
        [](C& o, evUICEbyAddBastingStitches& e) { o.restartStitchOut(e.alongHoop); });
    chart_.on<evUICEbyOK>(stopped).to(readyToStart);
    // No target is given, so the state is not left and entered again; the action restores the
    // screen, the stop layer mode and the drawer itself.
    chart_.on<evUICEbyStitchOut>(stopped).action([](C& o) {
        o.setView(7);
        o.design_->setStopLayerMode(true);
        o.drawerMode(5);
    });
    chart_.on<evUICEbyDesignChanged>(stopped).action(&C::designChangedWhileStopped);
    chart_.on<evUICEbyResequenceColorLayers>(stopped).action(
        [](C& o, evUICEbyResequenceColorLayers& e) { o.resequenceWhileStopped(e.resequence); });

    chart_.on<evUICEbyOK>(skipping).to(readyToStart);
    chart_.on<evUICEbyUndoSkipStitches>(skipping).action(&C::undoSkippedStitches);
    chart_.on<evUICEbyNearestStitchSelected>(skipping).action([](C& o, evUICEbyNearestStitchSelected& e) {
        // The chosen stitch is turned into a distance: from stitch 500 to stitch 480 it is -20.
        // The subtraction is done in 64 bits so that it cannot overflow.
        o.skipStitchesBy(static_cast<int32_t>(int64_t{e.newStitch} - o.currentStitch_));
    });
    chart_.on<evUICEbySkipStitches>(skipping).action([](C& o, evUICEbySkipStitches& e) { o.skipStitchesBy(e.count); });

    chart_.onTimeout(readyTimer_, readyToStart).to(stopped);
    chart_.on<evUICEbyEscape>(readyToStart).to(stopped);
    // The action runs before stitchStopped is entered, so the new stitch is already set there. If
    // none is found, the action posts evUICEbyEditDesign, which then leaves stitch-out from
    // stitchStopped.
    chart_.on<evUICEbyOK>(outOfHoop).action(&C::nextStitchOutOfHoopConfirmed).to(stopped);
    chart_.on<evUICEbyOK>(layerFinished).to(readyToStart);
    chart_.on<evUICEbyOK>(secured).to(readyToStart);

    chart_.on<evUICEbyEndlessEbyFillHoop>(endless).action(&C::leaveEndlessEmbroidery).to(idle);
    // Brings the hoop to the end point of the border reference. startBorderRepeat posts this same
    // event when it does not move the design, so the hoop is sent there in that case too.
    chart_.on<evUICEbyDesignChanged>(refStart).action([](C& o) {
        int32_t x = 0;
        int32_t y = 0;
        o.design_->getBorderReferenceEndPoint(x, y);
        o.hoop_->moveHoopToPosition(x, y);
    });
    chart_.on<evUICEbyEscape>(refStart).to(moveFabric);
    chart_.on<evUICEbyOK>(moveFabric).to(refStart);
    chart_.on<evUICEbyEndlessEbyFillHoop>(finished).to(endless);
    chart_.on<evUICEbyEscape>(finished).action(&C::restartAfterDesignFinished).to(idle);
}

void CUICEbyControl::buildCreateDesign() {
    auto s = [this](const char* name) { return State(this, chart_.find(name)); };
    const State create = s("createDesign");
    const State edit = s("editDesign");
    const State selectDesign = s("selectDesign");
    const State newDesign = s("newDesign");
    const State addDesign = s("addDesign");
    const State deleting = s("createDesign_deleteDesign");
    const State settings = s("stitchSettings");
    const State shaper = s("shaper");
    const State fill = s("endlessEbyFillHoop");
    const State outline = s("checkDesignOutline");
    const State detect = s("detectHoop");
    const State positions = s("checkDesignPositions");
    (void)create;

    // Loading while editing needs no change of state; the two select states below load and then
    // return here.
    chart_.on<evUICEbyLoadDesign>(edit).action([](C& o, evUICEbyLoadDesign& e) { o.loadNewDesign(e.reader, e.entry); });
    chart_.on<evUICEbyStartShaper>(edit).to(shaper);
    chart_.on<evUICEbyChangeThreadBrand>(edit).to(s("changeThreadBrand"));
    chart_.on<evUICEbyCheckDesignOutline>(edit).to(outline);
    chart_.on<evUICEbyEndlessEbyFillHoop>(edit).to(fill);
    chart_.on<evUICEbyAddDesign>(edit).action(&C::openUserDesigns).to(addDesign);
    chart_.on<evUICEbyNewDesign>(edit).action(&C::openUserDesigns).to(newDesign);
    chart_.on<evUICEbySaveDesign>(edit).to(s("saveDeleteDesign"));
    // Enters deleteDesign directly and so passes by the recalculation, but the entry of
    // saveDeleteDesign still runs and opens the device and sets the filter.
    chart_.on<evUICEbyDeleteDesign>(edit).to(s("deleteDesign"));
    chart_.on<evUICEbyDesignChanged>(edit).action(&C::followDesignWithHoop);
    chart_.on<evUICEbyChangeStitchSettings>(edit).to(settings);
    chart_.on<evUICEbyEditDesign>(edit).action([](C& o) {
        o.drawerMode(0);
        o.setView(6);
    });
    // An empty transition: the event is used up here without any effect and does not reach a
    // handler of an outer state.
    chart_.on<evUICEbyHoopPosChanged>(edit);

    chart_.on<evUICEbyDeleteDesign>(selectDesign).to(deleting);
    chart_.on<evUICEbyEditDesign>(selectDesign).to(edit);
    chart_.on<evUICEbyLoadDesign>(newDesign)
        .action([](C& o, evUICEbyLoadDesign& e) {
            // The view is changed before loading starts, because the load runs to its end within
            // this action.
            o.setView(28);
            o.loadNewDesign(e.reader, e.entry);
        })
        .to(edit);
    chart_.on<evUICEbySelectCatalogEntry>(newDesign).action(
        [](C& o, evUICEbySelectCatalogEntry& e) { o.openEntry(e.entry); });
    chart_.on<evUICEbySelectDesignByNumber>(s("newDesign_select")).to(s("newDesign_findByNumber"));
    // Leaving the list may also mean leaving without any design, for which leaveFirstSelection
    // provides a hoop. In newDesign_findByNumber Escape only goes back to the list.
    chart_.on<evUICEbyEscape>(s("newDesign_select")).action(&C::leaveFirstSelection).to(edit);
    chart_.on<evUICEbyEscape>(s("newDesign_findByNumber")).to(s("newDesign_select"));
    chart_.on<evUICEbyLoadDesign>(addDesign)
        .action([](C& o, evUICEbyLoadDesign& e) {
            o.setView(28);
            o.loadAddedDesign(e.reader, e.entry);
        })
        .to(edit);
    chart_.on<evUICEbySelectCatalogEntry>(addDesign).action(
        [](C& o, evUICEbySelectCatalogEntry& e) { o.openEntry(e.entry); });
    chart_.on<evUICEbySelectDesignByNumber>(s("select")).to(s("findByNumber"));
    chart_.on<evUICEbyEscape>(s("select")).to(edit);
    chart_.on<evUICEbyEscape>(s("findByNumber")).to(s("select"));

    chart_.on<evUICEbySelectCatalogEntry>(deleting).action(
        [](C& o, evUICEbySelectCatalogEntry& e) { o.deleteEntryWithConfirmation(e.entry); });
    chart_.on<evUICEbyEditDesign>(deleting).to(edit);
    // Returns through the history to newDesign or addDesign, whichever the deletion was started
    // from.
    chart_.on<evUICEbyEscape>(deleting).toHistory(selectDesign);

    // The inner state comes first: OK in change starts apply, while the OK at the end of apply has
    // no handler there and falls to stitchSettings, which returns to editDesign. The shaper works
    // the same way with recalcStitches and doShaping.
    chart_.on<evUICEbyOK>(s("change")).to(s("apply"));
    chart_.on<evUICEbyOK>(settings).to(edit);
    chart_.on<evUICEbyEscape>(settings).to(edit);
    chart_.on<evUICEbyOK>(s("recalcStitches")).to(s("doShaping"));
    chart_.on<evUICEbyOK>(shaper).to(edit);
    chart_.on<evUICEbyEscape>(shaper).to(edit);
    chart_.on<evUICEbyOK>(s("endlessPrepare")).to(s("endlessEbyFillHoop_recalculateStitches"));
    chart_.on<evUICEbyOK>(s("endlessEbyFillHoop_recalculateStitches")).to(edit);
    chart_.on<evUICEbyEscape>(fill).to(edit);
    chart_.on<evUICEbyEscape>(s("changeThreadBrand")).to(edit);

    chart_.on<evUICEbyDesignChanged>(outline).action(&C::nearestCheckPoint);
    chart_.on<evUICEbyEditDesign>(outline).to(edit);
    chart_.on<evUICEbyHoopAttached>(detect).to(s("checkDesignFitsIntoHoop"));
    chart_.on<evUICEbyNoHoopAttached>(detect).to(edit);
    chart_.on<evUICEbyHoopMovingNotAllowed>(detect).to(edit);
    // Silence from the machine shows the no-hoop screen for kNoHoopMs, while an explicit answer
    // that there is no hoop, or that it may not move, returns to editDesign directly.
    chart_.onTimeout(outlineTimer_, detect).to(s("noHoopAttached"));
    chart_.onTimeout(outlineTimer_, s("noHoopAttached")).to(edit);
    chart_.on<evUICEbyOK>(s("checkDesignFitsIntoHoop")).to(positions);
    chart_.on<evUICEbyCheckDesignTopLeft>(positions).action([](C& o) { o.moveToOutline(0); });
    chart_.on<evUICEbyCheckDesignTopRight>(positions).action([](C& o) { o.moveToOutline(1); });
    chart_.on<evUICEbyCheckDesignBottomLeft>(positions).action([](C& o) { o.moveToOutline(2); });
    chart_.on<evUICEbyCheckDesignBottomRight>(positions).action([](C& o) { o.moveToOutline(3); });
    chart_.on<evUICEbyCheckDesignCenter>(positions).action([](C& o) { o.moveToOutline(4); });
}

void CUICEbyControl::buildSaveDelete() {
    auto s = [this](const char* name) { return State(this, chart_.find(name)); };
    const State saveDelete = s("saveDeleteDesign");
    const State edit = s("editDesign");
    const State saveDesign = s("saveDesign");
    const State saving = s("saving");
    const State deleting = s("deleteDesign");
    // Applies to the states of saveDeleteDesign without an answer of their own; saving has one and
    // returns to saveDesign instead, so the person can try again.
    chart_.on<evUICEbyError>(saveDelete).to(edit);
    // Handled on the parent and not in saving, so that a writer arriving after the timeout has led
    // back to saveDesign is still filled and its entry does not stay empty.
    chart_.on<evUICEbyWriteDesign>(saveDelete)
        .action([](C& o, evUICEbyWriteDesign& e) { o.writeDesignInto(e.writer, e.entry); })
        .to(edit);
    chart_.on<evUICEbyEditDesign>(saveDelete).to(edit);
    chart_.on<evUICEbyEscape>(saveDelete).to(edit);
    chart_.on<evUICEbyOK>(s("recalculateStitches")).to(saveDesign);
    // saveAsNewEntry runs before saving is entered. What it posts, such as evUICEbyError for lack
    // of space, is therefore handled in saving and leads back to saveDesign.
    chart_.on<evUICEbySaveDesign>(saveDesign).action(&C::saveAsNewEntry).to(saving);
    chart_.on<evUICEbySelectCatalogEntry>(saveDesign)
        .action([](C& o, evUICEbySelectCatalogEntry& e) { o.overwriteEntryWith(e.entry); })
        .to(saving);
    chart_.on<evUICEbyDeleteDesign>(saveDesign).to(deleting);
    chart_.on<evUICEbyError>(saving).to(saveDesign);
    chart_.onTimeout(savingTimer_, saving).action(&C::savingTimedOut).to(saveDesign);
    // The middle step of saving a new entry: the free name has arrived, and writeEntry now
    // requests the entry. The state is kept until evUICEbyWriteDesign brings the writer.
    chart_.on<evUICEbyUniqueEntryName>(saving).action([](C& o, evUICEbyUniqueEntryName& e) { o.writeEntry(e.name); });
    // Uses up Escape, which would otherwise reach saveDeleteDesign and break off to editDesign
    // while an entry is still being written.
    chart_.on<evUICEbyEscape>(saving);
    chart_.on<evUICEbySelectCatalogEntry>(deleting).action(
        [](C& o, evUICEbySelectCatalogEntry& e) { o.deleteEntryWithConfirmation(e.entry); });
    chart_.on<evUICEbyEscape>(deleting).to(saveDesign);
}

// ---- actions of the chart

int32_t CUICEbyControl::activationChoice() {
    startChoice_ = kEdit;
    if (design_->isEmpty()) startChoice_ = hasResumePoint() ? kResume : kChoose;
    return startChoice_;
}

void CUICEbyControl::startOnActivation(int32_t choice) {
    startThings();
    // The chart enters editDesign first and handles this event there, so a resumed stitch-out
    // takes the normal way, with its check for designs and its hoop detection.
    if (choice == kResume) postOwn(new evUICEbyStitchOut());
}

// Either starts a recalculation, whose end is reported by an event, or posts evUICEbyOK straight
// away. The refusal count is noted first because leaveRecalculation compares against the state
// before the work began.
void CUICEbyControl::enterRecalculation() {
    refusalsBeforeRecalculation_ = design_->refusalsAtTheLimit();
    if (design_->needsStitchRecalculation()) {
        setView(21);
        UEPI::IUepStopWorkCB* stop = design_->recalculateStitchData(progress_);
        // The progress model receives the means to stop the work, so leaving the state early can
        // end it.
        if (progress_ != nullptr) progress_->setStopWork(stop);
        return;
    }
    // Takes away a stop handle from an earlier recalculation, so that stopWork on exit does not
    // reach work that has nothing to do with this entry.
    if (progress_ != nullptr) progress_->setStopWork(nullptr);
    postOwn(new evUICEbyOK());
}

void CUICEbyControl::leaveRecalculation() {
    // Runs on any exit, including the normal one after the work has finished.
    if (progress_ != nullptr) progress_->stopWork();
    // The results arrive before the end of the recalculation is posted; each part refused at the
    // limit keeps its scaled stitches, and the person is told once.
    design_->tellRefusals(refusalsBeforeRecalculation_, CUICEbyCombinedDesign::ENotMade::kRecalculation);
}

void CUICEbyControl::checkDesignFits() {
    if (design_->isDesignInsideHoop()) {
        postOwn(new evUICEbyOK());
        return;
    }
    setView(20);
    // The design does not fit, so the whole combination is selected for the person to move or
    // change, not the stop layer last in use.
    design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
    design_->setStopLayerMode(false);
    drawerMode(0);
}

void CUICEbyControl::stitchingStatus(const evUICEbyStitchingStatus& event) {
    if (hoopMovePending_) {
        // Must come before the current stitch is updated, as it adds the distance from the old
        // one. With 5 skipped, stitch 100 current and 110 reported, the count becomes 15. The sum
        // is formed in 64 bits.
        setSkipStitchCount(static_cast<int32_t>(int64_t{skipCount_} + event.stitchIndex - currentStitch_));
    }
    setCurrentStitchIndex(event.stitchIndex);
    design_->setStitchIndex(currentStitch_);
    setTotalRemainingStitchingTime(event.totalTime);
    setLayerRemainingStitchingTime(event.layerTime);
}

// Finds a stitch inside the hoop for the newly selected stop layer and sends the hoop there. If
// the layer has none, the search moves on in the direction of the change, and past the last or
// first layer it starts from stitch 0.
void CUICEbyControl::stopLayerChanged(int32_t oldLayer) {
    const int32_t layer = design_->getStopLayerIndex();
    const int32_t highest = design_->getStopLayerCount() - 1;
    int32_t stitch = design_->findStitchInHoop(design_->getStitchIndex(), true);
    int32_t i = layer;
    const int32_t step = layer >= oldLayer ? 1 : -1;
    // Going from layer 1 to 3, a found stitch that belongs to layer 4 makes i 4; the search is
    // repeated from the first stitch of layer 4 and ends if the result lies in it.
    while (design_->getStopLayerOfStitch(stitch) != i) {
        i += step;
        if (i < 0 || i > highest) {
            stitch = design_->findStitchInHoop(0, true);
            break;
        }
        stitch = design_->findStitchInHoop(design_->getFirstStitchOfStopLayer(i), true);
    }
    if (stitch < 0) stitch = design_->findStitchInHoop(0, true);
    // A negative stitch means that nothing of the design lies in the hoop. Hoop and stitch index
    // then stay as they are, and only the skip count is reset.
    if (stitch >= 0) {
        design_->setStitchIndex(stitch);
        setCurrentStitchIndex(stitch);
        int32_t x = 0;
        int32_t y = 0;
        design_->getHoopTargetPosition(x, y);
        // Position and stitch index travel in one message, so the machine does not get a new place
        // with an old stitch.
        CMsgEBYMoveHoopToPositionAndSetStitchIndexSender::send(x, y, static_cast<uint32_t>(stitch));
    }
    setSkipStitchCount(0);
}

void CUICEbyControl::designChangedWhileStopped() {
    int32_t x = 0;
    int32_t y = 0;
    design_->getHoopTargetPosition(x, y);
    // If the current stitch is still within reach, the hoop just follows it to its new place.
    // Otherwise the search goes forward from that stitch and then once more from the start; with
    // no result the hoop stays.
    if (hoop_->isPositionInHoop(x, y)) {
        CMsgEBYMoveHoopToPositionAndSetStitchIndexSender::send(x, y, static_cast<uint32_t>(design_->getStitchIndex()));
        return;
    }
    int32_t stitch = design_->findStitchInHoop(design_->getStitchIndex(), true);
    if (stitch < 0) stitch = design_->findStitchInHoop(0, true);
    if (stitch >= 0) moveHoopToStitch(stitch);
}

void CUICEbyControl::resequenceWhileStopped(bool resequence) {
    // Stitch numbers and times refer to the old order of layers and mean nothing after the change,
    // so progress starts again at 0.
    setCurrentStitchIndex(0);
    setTotalRemainingStitchingTime(0);
    setLayerRemainingStitchingTime(0);
    if (resequence) {
        // Basting is taken out before the layers are reordered and added again below, so that it
        // does not take part in the reordering and suits the new sequence.
        design_->removeBastingStitches();
        design_->resequenceColorLayers();
    } else {
        design_->restoreSnapshot();
    }
    endlessLinkPointAuto();
    const int32_t basting = basting_ != nullptr ? static_cast<int32_t>(basting_->value()) : 0;
    if (basting > 0) design_->addBastingStitches(basting == 2);
    design_->setStitchIndex(0);
    design_->setStopLayerMode(true);
    clearResumePoint();
    setSkipStitchCount(0);
    // The models are refreshed only when the stitch data was sent, so they do not show a sequence
    // the machine has not received.
    if (design_->sendStitchData(0)) refreshStitchModels();
}

void CUICEbyControl::nextStitchOutOfHoopConfirmed() {
    // The search begins one past the current stitch. The step is made in 64 bits: after INT32_MAX
    // there is no next stitch, and -1 then counts as none found.
    const int64_t next = int64_t{design_->getStitchIndex()} + 1;
    const int32_t stitch = next > INT32_MAX ? -1 : design_->findStitchInHoop(static_cast<int32_t>(next), true);
    if (stitch < 0) {
        postOwn(new evUICEbyEditDesign());
        return;
    }
    design_->setStitchIndex(stitch);
    setCurrentStitchIndex(stitch);
    int32_t x = 0;
    int32_t y = 0;
    design_->getHoopTargetPosition(x, y);
    CMsgEBYMoveHoopToPositionAndSetStitchIndexSender::send(x, y, static_cast<uint32_t>(stitch));
    CMsgEBYRunningIsAllowedSender::send(true);
}

// Sets the next repeat of a border against the last one, moving the design so that its reference
// end point lands on the former start point.
void CUICEbyControl::startBorderRepeat() {
    setView(26);
    int32_t ex = 0;
    int32_t ey = 0;
    int32_t sx = 0;
    int32_t sy = 0;
    design_->getBorderReferenceEndPoint(ex, ey);
    design_->getBorderReferenceStartPoint(sx, sy);
    // The sum is the height of the start point after the move. With sy 300 and ey 100 it is 500,
    // so the design moves by 200 and its end lies at 300. With sy 100 and ey 300 it is -100, and
    // the design stays where it is.
    if (2 * int64_t{sy} - ey > 0) {
        design_->applyTransformation(kMoveY, static_cast<float>(int64_t{sy} - ey), 0);
    } else {
        postOwn(new evUICEbyDesignChanged());
    }
    design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
    design_->setStopLayerMode(false);
}

void CUICEbyControl::leaveBorderRepeat() {
    setCurrentStitchIndex(0);
    setTotalRemainingStitchingTime(0);
    setLayerRemainingStitchingTime(0);
    design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
    design_->setStopLayerMode(true);
    // The next repeat is stitched from the beginning, so layer and stitch go back to 0. The event
    // posted below lets stitchIdle search for a stitch in the hoop and move there through
    // stopLayerChanged.
    design_->selectStopLayer(0);
    design_->setStitchIndex(0);
    postOwn(new evUICEbyStopLayerSelected(0, 0));
}

void CUICEbyControl::enterThreadingPosition() {
    CMsgEBYRunningIsAllowedSender::send(false);
    setView(19);
    drawerMode(0);
    // The position has to be saved before the hoop moves, since the exit of the state returns to
    // it.
    hoop_->savePosition();
    int32_t width = 0;
    int32_t height = 0;
    hoop_->getAttachedHoopSize(width, height);
    int32_t x = 0;
    int32_t y = 0;
    hoop_->getHoopPosition(x, y);
    // Only x changes, to the middle of the attached hoop: a width of 3600 gives 1800. The hoop
    // keeps its y position.
    hoop_->moveHoopToPosition(width / 2, y);
}

// Clears the progress and shows the whole combination again, with running barred.
// restartAfterDesignFinished or the way out of the endless states allows it once more.
void CUICEbyControl::enterDesignFinished() {
    CMsgEBYRunningIsAllowedSender::send(false);
    setView(15);
    drawerMode(0);
    setCurrentStitchIndex(0);
    setTotalRemainingStitchingTime(0);
    setLayerRemainingStitchingTime(0);
    design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
    design_->setStopLayerMode(false);
    design_->setStitchIndex(0);
    hoop_->moveToDefinedPosition();
}

void CUICEbyControl::leaveEndlessEmbroidery() {
    const int32_t basting = basting_ != nullptr ? static_cast<int32_t>(basting_->value()) : 0;
    if (basting > 0) {
        // With basting chosen, the stitches are worked out again after the repeat was moved and
        // sent from stitch 0. No progress model is passed, so nothing is shown for it.
        design_->recalculateStitchData(nullptr);
        design_->sendStitchData(0);
    }
    CMsgEBYRunningIsAllowedSender::send(true);
}

void CUICEbyControl::restartAfterDesignFinished() {
    // The event waits until the transition has reached stitchIdle, which handles it and brings the
    // hoop to the first stitch it can reach.
    postOwn(new evUICEbyStopLayerSelected(0, 0));
    design_->setStopLayerMode(true);
    CMsgEBYRunningIsAllowedSender::send(true);
}

// Corners 0 to 3 are top left, top right, bottom left and bottom right; any other number means the
// centre. The top is yMax, so y grows upwards. The centre is summed in 64 bits: left -300 and
// right 500 give 100.
void CUICEbyControl::moveToOutline(int corner) {
    const UEPI::CUepRect extent = design_->getExtent(design_->getSelectedDesign());
    const int32_t left = extent.xMin;
    const int32_t right = extent.xMax;
    const int32_t bottom = extent.yMin;
    const int32_t top = extent.yMax;
    switch (corner) {
        case 0:
            hoop_->moveHoopToPosition(left, top);
            break;
        case 1:
            hoop_->moveHoopToPosition(right, top);
            break;
        case 2:
            hoop_->moveHoopToPosition(left, bottom);
            break;
        case 3:
            hoop_->moveHoopToPosition(right, bottom);
            break;
        default:
            hoop_->moveHoopToPosition(static_cast<int32_t>((int64_t{left} + right) / 2),
                                      static_cast<int32_t>((int64_t{bottom} + top) / 2));
            break;
    }
}

// After the design was moved during the outline check, sends the hoop to the nearest of the four
// corners and the centre. The points are held in 64 bits because squared distances would overflow
// 32 bits.
void CUICEbyControl::nearestCheckPoint() {
    int32_t hx = 0;
    int32_t hy = 0;
    hoop_->getHoopPosition(hx, hy);
    const UEPI::CUepRect extent = design_->getExtent(design_->getSelectedDesign());
    const int64_t left = extent.xMin;
    const int64_t right = extent.xMax;
    const int64_t bottom = extent.yMin;
    const int64_t top = extent.yMax;
    const int64_t points[5][2] = {
        {left, top}, {right, top}, {left, bottom}, {right, bottom}, {(left + right) / 2, (bottom + top) / 2}};
    // Distances are squared, so a point counts only if it is less than 1000 away: 600 by 800 gives
    // exactly 1000000 and is passed over. If no point is near enough, the hoop goes to the top
    // left corner set below. Equal distances keep the earlier point.
    int64_t best = 1000000;
    int64_t x = left;
    int64_t y = top;
    for (const auto& point : points) {
        const int64_t dx = hx - point[0];
        const int64_t dy = hy - point[1];
        const int64_t distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            x = point[0];
            y = point[1];
        }
    }
    hoop_->moveHoopToPosition(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

void CUICEbyControl::deleteEntryWithConfirmation(const PCC::NodePtr& entry) {
    if (entry.isNull()) return;
    ParameterPtr thumbnail;
    const ParameterPtr stored = entry->getProperty(kThumbnailProperty);
    if (!stored.isNull()) thumbnail = ParameterPtr(stored->clone());
    {
        // Held from the question until the deletion has been requested, then released at the
        // closing brace.
        MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
        // The answer 0 means yes; anything else leaves the entry in place. The selection is
        // cleared after both answers, so no entry stays marked.
        if (UICUtil::IUIWinMsgBox::requestBox(
                kDeleteBox, UICUtil::IUIWinMsgBox::entryQuestion("Delete", entry->getName()).c_str(), thumbnail) == 0) {
            ICatalogCB::deleteEntry(entry->getName());
        }
    }
    clearCatalogSelection();
}

void CUICEbyControl::leaveFirstSelection() {
    // Editing needs a hoop to show. If the person leaves the first choice with neither a design
    // nor a selected hoop, kFirstHoop is taken; a hoop chosen earlier is kept.
    if (design_->isEmpty() && hoop_ != nullptr && !hoop_->hasSelectedHoop()) hoop_->selectHoop(kFirstHoop, false);
}

void CUICEbyControl::savingTimedOut() {
    // Only a trace is written here. The transition itself leads back to saveDesign, and its exit
    // action allows changes of the run mode again.
    if (trace.isEnabled(TCSI::TL_ERROR)) trace(TCSI::TL_ERROR, "Saving an Ebmroidery-Design timed out!");
}

}  // namespace UICEby
