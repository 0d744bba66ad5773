// The service script runner on the UI thread with a scripts archive of the test's
// own: the road from a start command to the test response and the status text.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "srci/cmsgsrctestresponse.h"
#include "srci/cmsgsrctestuserconfirmed.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/tracecapture.h"
#include "uicsrc/cuicsrcscriptrunner.h"
#include "uif/iuiftextprovider.h"

namespace uicsrc_tests {

namespace {

std::string script(const std::string& commands) {
    return "<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
}
std::string output(const std::string& text) {
    return "<Element v=\"CCmdTrace\"><Level>Info</Level><Text>" + text + "</Text></Element>";
}
// Keeps a script running while a test acts on it. threads_.advance() counts steps of 10 ms, so
// advance(600) covers 6000 ms and outlasts the 5000 ms used below.
std::string waitMs(int ms) {
    return "<Element v=\"CCmdWait\"><TimeoutMs>" + std::to_string(ms) + "</TimeoutMs></Element>";
}

// A host beside the runner: it sees the responses and sends its own.
class Host : public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseReceiver {
public:
    void onMsgSRCTestResponse(const SRCI::CMsgSRCTestResponse& m) override { responses.add(m.getResponse()); }
    // Written on the Host thread and read by the test thread after a drain. The tests see 1 for a
    // start, 3 for passed and 4 for failed.
    msgitest::Log<uint32_t> responses;
    SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender response;
    SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender confirm;
    CMDI::CMsgCMDOutput::CMsgCMDOutputSender output;
};

struct Count : UIF::CUIFModelCB {
    void modelChanged() override { ++n; }
    int n = 0;
};

class ScriptRunner : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        // SetUp runs before each test, but the static initialiser runs once per process, so the
        // creators are registered a single time.
        static const bool registered = [] {
            CMDI::registerCreators();
            return true;
        }();
        (void)registered;
        std::filesystem::create_directories(dir_.file("AppData"));
        // The members belong to sub-modes 82, 83, 61 and 42, in this order. The member for
        // sub-mode 51 is left out, which the failed-load test relies on.
        dir_.write("AppData/servicescriptsstandard.zip",
                   testsupport::storedZip({
                       {"TestStartStopUnit.xml", script(output("Start and stop"))},
                       {"TestDurationRun.xml", script(output("No shaft") + "<Element v=\"CCmdFail\"></Element>")},
                       {"SensorKneeLever.xml", script(output("Press the knee lever") + waitMs(5000))},
                       {"SensorThreader.xml", script(output(std::string(150, 'x')) + waitMs(5000))},
                   }));
        // The factory is a process-wide instance. It is set before the ZIP handler is made and
        // deleted only after the handler is gone; TearDown keeps that order.
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        ui_ = threads_.thread("WinThread", 21);
        host_ = threads_.thread("Host", 22);
        threads_.runOn(host_, [&] { peer_ = std::make_unique<Host>(); });
        // The runner is made, used and released on the UI thread. retain() takes the test's own
        // reference, which release() below gives back.
        onUi([&] {
            runner_ = new UICSrc::CUICSrcScriptRunner();
            runner_->retain();
            runner_->addObserver(&count_);
        });
    }
    void TearDown() override {
        // The pointer is null when a test has already given up its reference; a second release
        // would drop one it does not hold.
        if (runner_ != nullptr) onUi([&] { release(); });
        threads_.advance(600);  // a script still running ends
        threads_.runOn(host_, [&] { peer_.reset(); });
        threads_.drain();
        zip_.reset();
        FSAI::IAbstractFactory::deleteInstance();
    }
    void fromHost(const std::function<void(Host&)>& fn) {
        threads_.runOn(host_, [&] { fn(*peer_); });
        threads_.drain();
    }
    // The run mode is fixed at 2. Command 0 starts the script or, while one runs, aborts it; 1
    // also leads to a load, 2 stops and 3 is ignored.
    void command(int32_t subMode, int32_t command) {
        onUi([&] { runner_->run(2, subMode, command); });
    }
    std::string status() {
        std::string text;
        onUi([&] { text = runner_->statusText(); });
        return text;
    }
    bool running() {
        bool on = false;
        onUi([&] { on = runner_->isRunning(); });
        return on;
    }
    // Must be called on the UI thread. The observer goes first because the runner may outlive this
    // call, while count_ dies with the fixture.
    void release() {
        runner_->removeObserver(&count_);
        runner_->release();
        runner_ = nullptr;
    }

    testsupport::TempDir dir_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
    OMThread* host_ = nullptr;
    std::unique_ptr<Host> peer_;
    UICSrc::CUICSrcScriptRunner* runner_ = nullptr;
    Count count_;
};

}  // namespace

TEST_F(ScriptRunner, TheSubModesNameChoosesTheArchiveMember) {
    EXPECT_EQ(UICSrc::CUICSrcScriptRunner::scriptPath(83), "servicescriptsstandard.zip|TestDurationRun.xml");
    for (int32_t none : {-1, 0, 1, 2, 164}) EXPECT_EQ(UICSrc::CUICSrcScriptRunner::scriptPath(none), "") << none;
}

TEST_F(ScriptRunner, AScriptRunsToItsVerdictAndTheRunnerAnswersTheTest) {
    struct Case {
        int32_t subMode;
        const char* lastOutput;
        const char* status;
        uint32_t verdict;
    };
    const Case cases[] = {{82, "Start and stop", "Successful!", 3}, {83, "No shaft", "Test failed!", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subMode);
        // The host's log grows over the loop. For the second case this is 2, so only that run's
        // pair {1, 4} is compared.
        const size_t before = peer_->responses.size();
        command(c.subMode, 0);
        threads_.drain();
        EXPECT_EQ(status(), c.status);
        EXPECT_FALSE(running());
        const std::vector<uint32_t> all = peer_->responses.values();
        EXPECT_EQ(std::vector<uint32_t>(all.begin() + static_cast<long>(before), all.end()),
                  (std::vector<uint32_t>{1, c.verdict}));
    }
}

TEST_F(ScriptRunner, SubModesWithoutAScriptAndScriptsTheArchiveLacksStartNothing) {
    command(1, 0);
    command(51, 3);  // no such command
    EXPECT_EQ(status(), "");
    EXPECT_EQ(count_.n, 0);
    testsupport::TraceCapture trace;
    command(51, 1);
    EXPECT_EQ(status(), "Failed to Load: servicescriptsstandard.zip|SensorMainCrankPosition.xml");
    EXPECT_FALSE(running());
    EXPECT_TRUE(peer_->responses.values().empty());
    EXPECT_TRUE(trace.contains("Failed to load: servicescriptsstandard.zip|SensorMainCrankPosition.xml"));
    // Stop while idle: nothing.
    command(51, 2);
    EXPECT_EQ(count_.n, 1);
}

TEST_F(ScriptRunner, TheOutputOfItsOwnSessionIsTheStatusAndAnAbortEndsTheRun) {
    command(61, 0);
    EXPECT_TRUE(running());
    EXPECT_EQ(status(), "Press the knee lever");
    int32_t session = 0;
    // The id is read while the script runs, since it ties an output to this run; session + 1 below
    // is then certain to differ from it.
    onUi([&] { session = runner_->sessionId(); });
    // Output of another session (a host's script) is ignored.
    fromHost([&](Host& h) { h.output.send(session + 1, "from elsewhere"); });
    EXPECT_EQ(status(), "Press the knee lever");
    // A second start asks the script to abort: it ends failed, no second script starts.
    command(61, 0);
    EXPECT_FALSE(running());
    EXPECT_EQ(status(), "Test failed!");
    // A single 1 shows that the second command did not start another run; the 4 is the abort's
    // verdict.
    EXPECT_EQ(peer_->responses.values(), (std::vector<uint32_t>{1, 4}));
    // Output after the run is not the status.
    fromHost([&](Host& h) { h.output.send(session, "ignored once idle"); });
    EXPECT_EQ(status(), "Test failed!");
}

TEST_F(ScriptRunner, StopConfirmationAndAnotherSendersVerdictEndTheRun) {
    struct Case {
        const char* what;
        std::function<void()> end;
        const char* status;
        uint32_t verdict;
    };
    // Four ways to end a run. The confirmation 0 fails the test, while a verdict from another
    // sender is taken over as it stands.
    const Case cases[] = {
        {"stop", [&] { command(61, 2); }, "Test failed!", 4},
        {"confirmation", [&] { fromHost([](Host& h) { h.confirm.send(0); }); }, "Test failed!", 4},
        {"passed elsewhere", [&] { fromHost([](Host& h) { h.response.send(3); }); }, "Successful!", 3},
        {"failed elsewhere", [&] { fromHost([](Host& h) { h.response.send(4); }); }, "Test failed!", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Command 0 starts only an idle runner, so each case depends on the previous one having
        // ended its run.
        command(61, 0);
        ASSERT_TRUE(running());
        fromHost([](Host& h) { h.response.send(2); });  // stepping: no verdict
        EXPECT_TRUE(running());
        c.end();
        EXPECT_FALSE(running());
        EXPECT_EQ(status(), c.status);
        // The log holds the responses of earlier cases too; only the newest one belongs to this
        // end.
        EXPECT_EQ(peer_->responses.values().back(), c.verdict);
    }
    // A confirmation while idle changes nothing.
    const int before = count_.n;
    fromHost([](Host& h) { h.confirm.send(1); });
    EXPECT_EQ(count_.n, before);
}

TEST_F(ScriptRunner, TheShownTextIsCutTo99CharactersAndTheTextKeepsItsLength) {
    UIF::IUIFTextProvider* provider = nullptr;
    onUi([&] {
        provider = runner_->textProvider();
        EXPECT_STREQ(provider->text(), "");
    });
    // The 5000 ms wait behind the output keeps the verdict from replacing the long text before it
    // is read.
    command(42, 0);
    onUi([&] {
        EXPECT_EQ(runner_->statusText(), std::string(150, 'x'));
        EXPECT_EQ(runner_->textProvider(), provider);
        EXPECT_EQ(std::string(provider->text()), std::string(99, 'x'));
        runner_->clearStatus();
        // The provider keeps its address, but its text is checked after another textProvider()
        // call, made once the status has changed.
        runner_->textProvider();
        EXPECT_STREQ(provider->text(), "");
    });
}

TEST_F(ScriptRunner, TheRunnerOutlivesItsOwnerUntilTheScriptEnds) {
    command(61, 0);
    // release() takes the observer off and clears runner_, so the test holds nothing from here on
    // and the object has to live on through the run itself. TearDown then skips its own release.
    onUi([&] { release(); });
    // Still there: the script's verdict is answered once it ends.
    threads_.advance(600);
    EXPECT_EQ(peer_->responses.values(), (std::vector<uint32_t>{1, 3}));
}

}  // namespace uicsrc_tests
