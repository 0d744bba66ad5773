/*
 * Runs an embroidery control on a UI thread and records, on a second thread, what it asks of the
 * embroidery module. After SetUp a test calls make(), drives the control with events or module
 * notices, and reads the outcome from its state name, its view or the module's logs. Each helper
 * does its work on the thread that owns the object, and the driving ones then drain the threads so
 * that reactions have run before the test goes on. TearDown takes the parts down users first: the
 * control, then the design and hoop model it was given, then the services below them.
 */
#pragma once
// The embroidery control on a UI thread with its combined design and hoop model, the pattern
// engine, a message bus, an EEPROM and a working folder; the embroidery module is a log on a
// thread of its own that can answer hoop detections.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ebyi/cmsgebydetecthoop.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/cmsgebymovehooptopositionandsetstitchindex.h"
#include "ebyi/cmsgebymovetodefinedposition.h"
#include "ebyi/cmsgebyrunningisallowed.h"
#include "ebyi/cmsgebystitchdata.h"
#include "ebyi/cmsgebystitchingstarted.h"
#include "ebyi/cmsgebystitchingstatus.h"
#include "ebyi/cmsgebystitchingstopped.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ieepromdevice.h"
#include "fsawin32/cfileaccessfactory.h"
#include "hgd/choop.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "support/fileaccess.h"
#include "support/msgbus.h"
#include "support/nullsystem.h"
#include "support/tempdir.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/wordeeprom.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "thm/cthreadmgr.h"
#include "thmi/ithreadowner.h"
#include "thmi/iwinthread.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebycontrolmodels.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uici/cuiconfirmationtoken.h"
#include "productlayoutflag.h"

namespace uiceby_tests {

// What the control asks of the embroidery module; with a hoop type set it answers a
// detection with that hoop, standing.
class ModuleSide
    : public EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopReceiver,
      public EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedReceiver,
      public EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::CMsgEBYMoveHoopToPositionAndSetStitchIndexReceiver,
      public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionReceiver,
      public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataReceiver,
      public EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender {
public:
    // Logs the request before deciding on an answer, so detections also counts those left
    // unanswered. With answerHoop at 0 no status goes back.
    void onMsgEBYDetectHoop(const EBYI::CMsgEBYDetectHoop&) override {
        detections.add(1);
        if (answerHoop != 0)
            EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender::send(answerHoop, 1, 300, 300, true, true);
    }
    void onMsgEBYRunningIsAllowed(const EBYI::CMsgEBYRunningIsAllowed& message) override {
        allowed.add(message.getIsAllowed());
    }
    void onMsgEBYMoveHoopToPositionAndSetStitchIndex(
        const EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex& message) override {
        stitchMoves.add(static_cast<int32_t>(message.getStitchIndex()));
    }
    void onMsgEBYMoveToDefinedPosition(const EBYI::CMsgEBYMoveToDefinedPosition& message) override {
        positions.add(message.getPositionId());
    }
    void onMsgEBYStitchData(const EBYI::CMsgEBYStitchData& message) override {
        MMU::CRcPtr<EBYI::CEbyStitches> list = message.getStitches();
        // A message without a list is logged as -1, which keeps it apart from an empty list,
        // logged as 0.
        stitchData.add(list.isNull() ? -1 : static_cast<int32_t>(list->getStitchCount()));
    }
    // Read when a detection arrives, so a new value counts from the next detection on.
    int32_t answerHoop = 15;
    msgitest::Log<int> detections;
    msgitest::Log<bool> allowed;
    msgitest::Log<int32_t> stitchMoves;
    msgitest::Log<int32_t> positions;
    msgitest::Log<int32_t> stitchData;
};

// Sends the module's notices from the module's thread.
class ModuleNotices : public EBYI::CMsgEBYStitchingStopped::CMsgEBYStitchingStoppedSender,
                      public EBYI::CMsgEBYStitchingStarted::CMsgEBYStitchingStartedSender,
                      public EBYI::CMsgEBYStitchingStatus::CMsgEBYStitchingStatusSender {};

// The pointers to the control, design and hoop model stay null until make() has run, so the
// helpers that use them need make() first. TearDown checks them, which lets a test end without
// ever calling it.
class ControlFixture : public ::testing::Test {
public:
    // Puts the process-wide services in place before make() can build anything on them. Whatever
    // is installed here has its counterpart in TearDown, because these instances would otherwise
    // carry over into the next test.
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        std::filesystem::create_directories(dir_.file("AppData"));
        previous_ = testsupport::enterFileAccess(dir_.file("prog"));
        HGD::CHoop::setPersistenceForTest(&store_);
        // Handed over through setInstance and given up through deleteInstance in TearDown, so this
        // pointer is for access only and must not be deleted.
        eeprom_ = new testsupport::WordEeprom();
        FSAI::IEepromDevice::setInstance(eeprom_);
        busManager_ = testsupport::startMsgBus(threads_, outcome_);
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());
        machine_ = threads_.thread("EBY", 13);
        // The module's receivers and senders are made on the module's own thread, and TearDown
        // destroys them there too.
        threads_.runOn(machine_, [&] {
            module_ = std::make_unique<ModuleSide>();
            notices_ = std::make_unique<ModuleNotices>();
        });
        // The program's UI thread when a holder is installed.
        THMI::IWinThread* holder = THMI::IWinThread::findInstance();
        // With a holder installed the control must run on the holder's thread, so that one is
        // taken over instead of making a second UI thread. Only this branch registers winOwner_.
        if (holder != nullptr) {
            // Known to the thread manager as the UI host's thread is in the program.
            THM::CThreadMgr::findInstance()->registerThreadOwner(&winOwner_);
            ui_ = holder->getThread();
        } else {
            ui_ = threads_.thread("WinThread", 21);
        }
    }
    // The control is terminated and the threads drained before the design and hoop model are
    // deleted, since it was built with pointers to both and may still have work queued that uses
    // them.
    void TearDown() override {
        onUi([&] {
            if (control_ != nullptr) control_->terminate();
        });
        threads_.drain();
        onUi([&] {
            // Only the pointer is dropped; the control is not deleted here, unlike the design and
            // the hoop model below.
            control_ = nullptr;
            if (design_ != nullptr) {
                design_->terminate();
                delete design_;
            }
            // The hoop model goes after the design, which was given a pointer to it in make().
            if (hoop_ != nullptr) {
                hoop_->terminate();
                delete hoop_;
            }
        });
        threads_.drain();
        UICEby::CUICEbyModelHoop::clearInstanceForTest();
        // An owner has a thread only if SetUp registered it, so nothing is unregistered when the
        // fixture made its own UI thread.
        if (winOwner_.findThread() != nullptr) THM::CThreadMgr::findInstance()->unregisterThreadOwner(&winOwner_);
        threads_.runOn(machine_, [&] {
            module_.reset();
            notices_.reset();
        });
        UEPI::IUepMGR::deleteInstance();
        MSBI::IMsgBusMGR::clearInstance();
        busManager_->doTerminate();
        // Lets the work queued by the bus manager's termination run while the manager still
        // exists; the reset follows only then.
        threads_.drain();
        busManager_.reset();
        FSAI::IEepromDevice::deleteInstance();
        HGD::CHoop::setPersistenceForTest(nullptr);
        testsupport::leaveFileAccess(previous_);
    }

    void onUi(testsupport::FunctionRef fn) { threads_.runOn(ui_, fn); }
    void onModule(testsupport::FunctionRef fn) { threads_.runOn(machine_, fn); }

    // Made on the UI thread, initialised and, unless told, started.
    void make(bool started = true) {
        // Construction, creation and initialisation run as separate steps: the control is attached
        // to its thread after create(), and initialize() follows only once it is attached.
        onUi([&] {
            design_ = new UICEby::CUICEbyCombinedDesign();
            design_->create();
            design_->isStarted();
            hoop_ = new UICEby::CUICEbyModelHoop();
            hoop_->create();
            // The design gets its hoop model before the control is built over the pair, so the
            // control starts on a design that already knows its hoop.
            design_->setHoopModel(hoop_);
            control_ = new UICEby::CUICEbyControl(design_, hoop_, nullptr);
            ASSERT_TRUE(control_->create());
        });
        ASSERT_TRUE(control_->attachThread(ui_));
        onUi([&] { control_->initialize(UICI::CUIConfirmationTokenRef()); });
        threads_.drain();
        if (started) start();
    }
    // Separate from make() so that a test can call make(false), look at the control before it
    // starts, and then start it.
    void start() {
        onUi([&] { control_->start(); });
        threads_.drain();
    }
    // A square of 10 mm with one stitch every millimetre, inside every hoop.
    void addSquare() {
        // Units are 0.1 mm. The first loop lays 11 stitches from x 0 to 100 at y 0, the second 10
        // more up x 100 from y 10 to 100. That makes 21 stitches along two sides, with the corner
        // placed once and an extent of 100 by 100.
        onUi([&] {
            auto* stitches = new UEPI::CSimpleStitchIterator();
            UEPI::CStitchIteratorAccess access(stitches);
            for (int i = 0; i <= 10; ++i) stitches->addStitch(static_cast<float>(i * 10), 0, 0);
            for (int i = 1; i <= 10; ++i) stitches->addStitch(100, static_cast<float>(i * 10), 0);
            ASSERT_NE(design_->addStitchDesign(access), nullptr);
        });
        threads_.drain();
    }
    // A run of count stitches 0.2 mm apart at height y (0.1 mm), one stop layer.
    void addRun(int count, int y) {
        // A count of 5 gives x 0, 2, 4, 6 and 8, a run 0.8 mm long. Each call adds a design of its
        // own.
        onUi([&] {
            auto* stitches = new UEPI::CSimpleStitchIterator();
            UEPI::CStitchIteratorAccess access(stitches);
            for (int i = 0; i < count; ++i) stitches->addStitch(static_cast<float>(i * 2), static_cast<float>(y), 0);
            ASSERT_NE(design_->addStitchDesign(access), nullptr);
        });
        threads_.drain();
    }
    // Posts the event to the control and lets everything run.
    void post(IExfEvent* event) {
        // The caller passes a newly made event and does not delete it.
        onUi([&] { control_->post(event); });
        threads_.drain();
    }
    void stopped(int32_t reason) {
        // The class name picks one of the inherited senders; a bare send would be ambiguous
        // between them.
        onModule([&] { notices_->CMsgEBYStitchingStoppedSender::send(reason); });
        threads_.drain();
    }
    void stitching() {
        onModule([&] { notices_->CMsgEBYStitchingStartedSender::send(); });
        threads_.drain();
    }
    // The name is captured by reference, so this relies on runOn returning only after the function
    // has run. Copying it into a string on the UI thread leaves the caller nothing that points
    // into the control.
    std::string state() {
        std::string name;
        onUi([&] { name = control_->getStateName(); });
        return name;
    }
    int32_t view() {
        int32_t value = 0;
        onUi([&] { value = control_->getView(); });
        return value;
    }
    // One tick is 10 ms and the division drops the rest: 250 gives 25 ticks, 19 gives one, and
    // anything below 10 gives none.
    void wait(uint32_t ms) { threads_.advance(ms / 10); }
    // Edit, then the stitch-out with the module answering the detection: stitchStopped.
    void toStitchStopped() {
        // Needs a started control and a non-zero answerHoop, because the stitch-out waits on the
        // answered detection.
        addSquare();
        post(new UICEby::evUICEbyEscape());
        post(new UICEby::evUICEbyStitchOut());
        threads_.drain();
    }

    class WinOwner : public THMI::IThreadOwner {
    public:
        const char* getName() const override { return "UUI"; }
        bool needsWinThread() const override { return true; }
        uint32_t getDefaultPriority() const override { return 30; }
    } winOwner_;
    // Members are destroyed in reverse order, so the flag, declared first, gets its old value back
    // last, and the folder and the store outlive the threads declared after them.
    ebytest::ProductLayoutFlag productLayout_;  // off unless a test sets it
    testsupport::TempDir dir_;
    std::filesystem::path previous_;
    testsupport::TextStore store_{testsupport::TextStore::kAuthored};
    msgitest::Threads threads_;
    testsupport::NullSystemMGR system_;
    // The bus manager reports to this object, which ignores both outcomes because the fixture
    // drains the threads instead of waiting for a confirmation. Declared before busManager_, it
    // outlives the manager.
    class Outcome : public SYMI::IManagerCB {
    public:
        void confirmDone() override {}
        void confirmFailed() override {}
    } outcome_;
    testsupport::WordEeprom* eeprom_ = nullptr;
    std::unique_ptr<MSB::CMsgBusMGR> busManager_;
    OMThread* machine_ = nullptr;
    OMThread* ui_ = nullptr;
    std::unique_ptr<ModuleSide> module_;
    std::unique_ptr<ModuleNotices> notices_;
    UICEby::CUICEbyCombinedDesign* design_ = nullptr;
    UICEby::CUICEbyModelHoop* hoop_ = nullptr;
    UICEby::CUICEbyControl* control_ = nullptr;
};

}  // namespace uiceby_tests
