// The archive file list as a list of scripts on the UI thread: running a member, its status
// line, start-on-select, the selection models and the select action.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmdi/cmdiregistration.h"
#include "cmdi/cmsgcmdoutput.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pla/czipfilehandler.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "uicutil/cuimodelfilecontainer.h"
#include "uif/iuiftextprovider.h"

namespace uicutil_tests {

namespace {

using UICUtil::CUIModelFileContainer;

// Puts the given elements into one composite command, so a script may hold several steps that run
// one after the other.
std::string scriptOf(const std::string& commands) {
    return "<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
}
std::string says(const std::string& text) {
    return "<Element v=\"CCmdTrace\"><Level>Info</Level><Text>" + text + "</Text></Element>";
}
std::string waits(int ms) {
    return "<Element v=\"CCmdWait\"><TimeoutMs>" + std::to_string(ms) + "</TimeoutMs></Element>";
}

struct Heard : UIF::CUIFModelCB {
    void modelChanged() override { ++n; }
    int n = 0;
};

// Gives each test a fresh archive, file access and list, with the list built, used and released on
// the UI thread. Tests split their work into several onUi calls because script output and script
// ends arrive there as later work, not within the call that caused them.
class ScriptList : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        // A static local is initialised once per process, so the creators are registered a single
        // time although SetUp runs before each test.
        static const bool registered = [] {
            CMDI::registerCreators();
            return true;
        }();
        (void)registered;
        // The members are out of order and mixed in case, one is no script and c.xml is cut off,
        // which gives the sorting, the pattern and the failed load something to work on. The wait
        // of 1000 ms keeps a started script running until a test stops it or moves the clock.
        dir_.write("AppData/servicescripts.zip",
                   testsupport::storedZip({{"B.XML", scriptOf(says("turning") + waits(1000))},
                                           {"a.xml", scriptOf(says("a says") + waits(1000))},
                                           {"readme.txt", "not a script"},
                                           {"c.xml", "<root><CCmdComposite>"}}));
        // The list opens its archive through this factory, so the factory and the archive handler
        // are in place before the list is made.
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        ui_ = threads_.thread("WinThread", 21);
        onUi([&] {
            list_ = new CUIModelFileContainer("servicescripts.zip", "*.xml");
            list_->retain();
        });
    }
    void TearDown() override {
        // A script that is still running keeps its member alive beyond the list, so the clock is
        // moved on before the archive handler and the file access are taken away.
        onUi([&] { list_->release(); });
        threads_.advance(200);  // scripts still running end
        zip_.reset();
        FSAI::IAbstractFactory::deleteInstance();
    }
    // Only for rows inside the list: modelForValue gives null for others, and the callers use the
    // result without a check.
    CUIModelFileContainer::CFile* file(int i) {
        return static_cast<CUIModelFileContainer::CFile*>(list_->modelForValue(static_cast<float>(i)));
    }
    std::string text(UIF::CUIFPresentationModel* model) { return model->textProvider()->text(); }

    testsupport::TempDir dir_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
    CUIModelFileContainer* list_ = nullptr;
};

}  // namespace

// Only names count for the listing: B.XML matches the lower-case pattern and is shown as b.xml,
// and c.xml is listed although its content cannot be loaded. A path is the archive's name, a bar
// and the member's lower-case name.
TEST_F(ScriptList, TheXmlMembersInLowerCaseAscending) {
    onUi([&] {
        ASSERT_EQ(list_->fileCount(), 3u);
        EXPECT_EQ(file(0)->name(), "a.xml");
        EXPECT_EQ(file(1)->name(), "b.xml");
        EXPECT_EQ(file(2)->name(), "c.xml");
        EXPECT_EQ(file(1)->path(), "servicescripts.zip|b.xml");
        EXPECT_TRUE(list_->selectByName("A.XML"));
        EXPECT_EQ(list_->selectedName(), "a.xml");
    });
}

TEST_F(ScriptList, AMemberRunsShowsItsOutputAndEndsIdle) {
    // Started in a call of its own, so that the script's first output line has reached the UI
    // thread when the next call looks at the text.
    onUi([&] { file(1)->startStop(); });
    onUi([&] {
        EXPECT_TRUE(file(1)->isSelected());
        EXPECT_EQ(text(file(1)), "b.xml: turning");
        // Output of another session leaves the status.
        CMDI::CMsgCMDOutput::CMsgCMDOutputSender().send(-7, "elsewhere");
    });
    // Checked one call later, so that the foreign output sent above has had its chance to arrive
    // and a status still reading "turning" means something.
    onUi([&] { EXPECT_EQ(file(1)->status(), "turning"); });
    // Far enough for the script's wait to run out; the member then drops its status and shows its
    // bare name again.
    threads_.advance(110);
    onUi([&] {
        EXPECT_FALSE(file(1)->isSelected());
        EXPECT_EQ(text(file(1)), "b.xml");
        // A member that does not load shows the failure, cut to the display line.
        file(2)->startStop();
        // A failed load is known as soon as startStop returns: the member is idle and already
        // carries the failure as its status, with no later call needed.
        EXPECT_FALSE(file(2)->isRunning());
        EXPECT_EQ(file(2)->status(), "Failed to Load: servicescripts.zip|c.xml");
        EXPECT_EQ(text(file(2)), "c.xml: Failed to Load: servicescripts.zip|c.xml");
    });
}

// With start-on-select, setting the value starts the row. The observer hears the start (1),
// nothing for the three refused values, and the end of the script (2). A refused value also leaves
// value() at 1 instead of storing the number asked for.
TEST_F(ScriptList, StartOnSelectRunsTheChosenRowAndRefusesAnotherWhileOneRuns) {
    Heard heard;
    onUi([&] {
        list_->setStartOnSelect();
        list_->addObserver(&heard);
        list_->setValue(1);
        EXPECT_TRUE(file(1)->isRunning());
        EXPECT_EQ(list_->value(), 1);
        // Another row, or one past the end, while row 1 runs: nothing.
        list_->setValue(0);
        list_->setValue(3);
        list_->setValue(-1);
        EXPECT_EQ(list_->value(), 1);
        EXPECT_FALSE(file(0)->isRunning());
        EXPECT_EQ(heard.n, 1);
        // The running row again asks its script to stop; it ends in its own time.
        list_->setValue(1);
        EXPECT_TRUE(file(1)->isRunning());
    });
    // The stop asked for above takes effect between the two calls. Only now is the list free to
    // accept another row, so row 0 starts.
    onUi([&] {
        EXPECT_FALSE(file(1)->isRunning());
        EXPECT_EQ(heard.n, 2);
        list_->setValue(0);
        EXPECT_TRUE(file(0)->isRunning());
        // The observer is a local of the test while the list lives until TearDown, so it has to be
        // removed here.
        list_->removeObserver(&heard);
    });
}

TEST_F(ScriptList, TheSelectionModelsFollowTheSelectedMember) {
    Heard shown;
    Heard button;
    onUi([&] {
        // With true the list hands out one lasting model that stands for whatever is selected, so
        // it can be observed before anything is chosen. With false it gives the selected member
        // itself, or null when there is none.
        auto* selected = list_->fileModel(true);
        CUIModelFileContainer::CModelStartStopScript* startStop = list_->startStopModel();
        EXPECT_EQ(list_->fileModel(true), selected);
        EXPECT_EQ(list_->startStopModel(), startStop);
        selected->addObserver(&shown);
        startStop->addObserver(&button);
        // Nothing selected, and an index out of range counts as none.
        for (float none : {-1.0f, 7.0f}) {
            // Each of the two values is heard by the selection's observer, even -1 with nothing
            // selected before, which makes the count 2 after the loop.
            list_->setValue(none);
            EXPECT_EQ(list_->fileModel(false), nullptr);
            EXPECT_EQ(list_->selectedPath(), "");
            EXPECT_FALSE(selected->isVisible());
            EXPECT_EQ(selected->textProvider(), nullptr);
            EXPECT_FALSE(startStop->isEnabled());
            EXPECT_EQ(startStop->value(), 0);
            // Asking to start with nothing selected is ignored; the button's observer still counts
            // 0 further down.
            startStop->setValue(1);
        }
        EXPECT_EQ(shown.n, 2);
        // The select action chooses by name.
        UICUtil::CUIModelFileContainer::CActionSelectFile* select = list_->createSelectFileAction("A.xml");
        select->retain();
        select->perform(nullptr);
        select->release();
        EXPECT_EQ(shown.n, 3);
        EXPECT_TRUE(selected->isVisible());
        EXPECT_EQ(text(selected), "a.xml");
        EXPECT_TRUE(startStop->isEnabled());
        // 0 while idle does nothing; 1 starts the selected script.
        startStop->setValue(0);
        EXPECT_FALSE(file(0)->isRunning());
        // Choosing a member has not notified the button's observer, although the button became
        // enabled; only the start below does.
        EXPECT_EQ(button.n, 0);
        startStop->setValue(1);
        EXPECT_TRUE(file(0)->isRunning());
        EXPECT_EQ(startStop->value(), 1);
        EXPECT_TRUE(startStop->isActive());
        EXPECT_TRUE(selected->isSelected());
    });
    onUi([&] {
        EXPECT_EQ(text(list_->fileModel(true)), "a.xml: a says");
        // A lower bound, because the start and the output line each notify and further
        // notifications are allowed.
        EXPECT_GE(button.n, 2);  // started, then the output line
        // The counterpart of the 0 above: while the script runs, 0 asks it to stop, and the next
        // call finds it idle.
        list_->startStopModel()->setValue(0);
    });
    onUi([&] {
        EXPECT_FALSE(file(0)->isRunning());
        // Both observers are locals and must be off the models before the test returns.
        list_->fileModel(true)->removeObserver(&shown);
        list_->startStopModel()->removeObserver(&button);
    });
}

// A new pattern replaces the members while b.xml still runs. The list at once holds just
// readme.txt, with nothing selected, yet the running member must stay valid until its script ends,
// since the script still reports to it.
TEST_F(ScriptList, ARunningMemberOutlivesItsList) {
    onUi([&] {
        file(1)->startStop();
        list_->setPattern("*.txt");
        EXPECT_EQ(list_->fileCount(), 1u);
        EXPECT_EQ(list_->value(), -1);
        EXPECT_EQ(list_->fileModel(false), nullptr);
    });
    threads_.advance(110);  // the script ends and its member goes
}

}  // namespace uicutil_tests
