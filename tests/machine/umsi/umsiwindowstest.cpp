// The receivers' side of the window messages (registration with the main
// drive, minimum times, overload) and the window script commands.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/ccmdwait.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "msgi/imsgchannel.h"
#include "support/attributexml.h"
#include "support/objectbytes.h"
#include "support/scriptoutcome.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "umsi/ccmdumscontextwindowreached.h"
#include "umsi/ccmdumscontextwindowregister.h"
#include "umsi/ccmdumspositionwindowreached.h"
#include "umsi/ccmdumswindowstateinmodetovariable.h"
#include "umsi/ccmdumswindowstatetovariable.h"
#include "umsi/cmsgumspositionregisterwindow.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace umsi_tests {

using namespace UMSI;

namespace {

// Equality is defaulted so that a log of these can be compared with an expected vector in one
// step, order included. withList keeps just whether a receiver list came with the message.
struct Registration {
    std::string name;
    bool add;
    bool withList;
    bool operator==(const Registration&) const = default;
};

// The main drive's side: registrations and minimum times as they arrive.
class Drive : public CMsgUMSPositionRegisterWindow::CMsgUMSPositionRegisterWindowReceiver,
              public CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeReceiver {
public:
    void onMsgUMSPositionRegisterWindow(const CMsgUMSPositionRegisterWindow& m) override {
        // The list pointer is reduced to a null check while the message is at hand, so the log
        // holds no pointer that could outlive its target.
        registrations.add({m.getWindowName(), m.getAdd(), m.getReceiverList() != nullptr});
    }
    void onMsgUMSPositionSetMinWindowTime(const CMsgUMSPositionSetMinWindowTime& m) override {
        // The brake flag is folded into the number to keep the log a plain list: 500 with the
        // brake is logged as 501, without it as 500. Tests should use even times, or a flagged
        // value could be mistaken for the next higher time.
        minTimes.add(m.getMinTimeUs() + (m.getUseBrake() ? 1 : 0));
    }
    msgitest::Log<Registration> registrations;
    msgitest::Log<uint32_t> minTimes;
};

class Receiver : public CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    // Just the in or out state is kept, in the order of arrival. A test that registers one
    // receiver for several windows cannot tell them apart by this log.
    void onMsgUMSPositionWindowReached(const CMsgUMSPositionWindowReached& m) override { seen.add(m.isInWindow()); }
    msgitest::Log<bool> seen;
};

using Client = testsupport::ScriptOutcome;

// The class name goes into the attribute and the fields into the body. Nothing is escaped, so both
// arguments must already be valid in XML.
std::string element(const std::string& cls, const std::string& body) {
    return "<Element v=\"" + cls + "\">" + body + "</Element>";
}

class WindowReceiversTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before each test, but a function-local static is initialised once, so the
        // creators are registered a single time for the process.
        static const bool registered = [] {
            CCmdUMSPositionWindowReached::registerCreator();
            CCmdUMSContextWindowRegister::registerCreator();
            CCmdUMSContextWindowReached::registerCreator();
            CCmdUMSWindowStateToVariable::registerCreator();
            CCmdUMSWindowStateInModeToVariable::registerCreator();
            CMDI::CCmdWait::registerCreator();
            return true;
        }();
        (void)registered;
        MSGI::IMsgChannel::startDelivery();
        ums_ = threads_.thread("UMS", 13);
        user_ = threads_.thread("MAC", 25);
        threads_.runOn(ums_, [&] {
            drive_ = std::make_unique<Drive>();
            sender_ = std::make_unique<CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender>();
        });
    }
    void TearDown() override {
        threads_.runOn(ums_, [&] {
            drive_.reset();
            sender_.reset();
        });
    }
    // The main drive announces a window state to the window's receivers.
    void announce(const std::string& name, bool in, int32_t direction) {
        // The slot is looked up by name at the moment of sending. The drain afterwards lets the
        // receivers handle the message, so a test can check their state as soon as this returns.
        threads_.runOn(ums_, [&] {
            sender_->send(name, in, direction, 0, nullptr, CMsgUMSPositionWindowReached::findSlot(name));
        });
        threads_.drain();
    }
    // Loads the commands as one composite and starts it. A waiting command keeps the script active
    // after this returns, so a caller has to terminate the executer and drain before its client
    // goes out of scope.
    CMDI::CCmdExecuter* run(const std::string& commands, Client& client) {
        CMDI::CCmdExecuter* executer = nullptr;
        threads_.runOn(user_, [&] { executer = new CMDI::CCmdExecuter(nullptr); });
        // This has to be an EXPECT, since GoogleTest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(
            executer->loadString("<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>"));
        executer->run(&client, false);
        // Commands that need no wait are through after this drain; a waiting one is still pending,
        // which lets tests look at the state in between.
        threads_.drain();
        return executer;
    }
    double variable(CMDI::CCmdExecuter* executer, const std::string& name) {
        // The start value differs from 0 and 1, the two states the tests expect, so a variable
        // that was not set does not pass for one of them.
        double value = -1;
        executer->getSession()->getVariableContext(true)->getVariable(name, value);
        return value;
    }

    msgitest::Threads threads_;
    OMThread* ums_ = nullptr;
    OMThread* user_ = nullptr;
    std::unique_ptr<Drive> drive_;
    std::unique_ptr<CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender> sender_;
};

}  // namespace

// The main drive hears of a window when its receiver count leaves zero or returns to it. W1 gets
// two receivers, which makes one registration; a then leaves while b still holds W1, so nothing is
// sent for that.
TEST_F(WindowReceiversTest, TheFirstAndTheLastReceiverOfAWindowTellTheMainDrive) {
    std::unique_ptr<Receiver> a, b;
    threads_.runOn(user_, [&] {
        a = std::make_unique<Receiver>();
        b = std::make_unique<Receiver>();
        a->registerWindow("W1", 500);  // with a minimum time, sent with the brake flag
        b->registerWindow("W1", 0);
        b->registerWindow("W2", 0);
        a->unregisterWindow("W1");
    });
    threads_.drain();
    EXPECT_EQ(drive_->registrations.values(), (std::vector<Registration>{{"W1", true, true}, {"W2", true, true}}));
    // 500 plus 1 for the brake flag, as the drive's log adds them. The two registrations with a
    // minimum time of 0 sent none.
    EXPECT_EQ(drive_->minTimes.values(), (std::vector<uint32_t>{501}));
    // A receiver that goes leaves all its windows: both are empty now.
    threads_.runOn(user_, [&] { b.reset(); });
    threads_.drain();
    // b was the last receiver of both windows, so its destructor causes two removals. a holds no
    // window by then.
    EXPECT_EQ(
        drive_->registrations.values(),
        (std::vector<Registration>{{"W1", true, true}, {"W2", true, true}, {"W1", false, true}, {"W2", false, true}}));
    threads_.runOn(user_, [&] { a.reset(); });
}

TEST_F(WindowReceiversTest, MoreMessagesInUseThanReceiversIsReportedAndDelivered) {
    std::unique_ptr<Receiver> r;
    threads_.runOn(user_, [&] {
        r = std::make_unique<Receiver>();
        r->registerWindow("Busy", 0);
    });
    testsupport::TraceCapture trace;
    // The receiver's thread is busy while the shaft crosses the window three times.
    std::atomic<bool> release{false};
    // This must be posted and not run with runOn, which returns after its function has ended: the
    // loop ends when release is set further down, so the test would wait for itself.
    threads_.post(user_, [&] {
        while (!release.load()) std::this_thread::yield();
    });
    threads_.runOn(ums_, [&] {
        // One receiver is registered and three messages go to its blocked thread, so from the
        // second on more are pending than there are receivers.
        sender_->send("Busy", true, 1, 0);
        sender_->send("Busy", false, 1, 0);
        sender_->send("Busy", true, 1, 0);
    });
    // The release has to come before the drain, which could not finish while the receiver's thread
    // still spins.
    release = true;
    threads_.drain();
    EXPECT_EQ(r->seen.values(), (std::vector<bool>{true, false, true}));
    // The overload is reported once for the burst, not once for each message beyond the first.
    EXPECT_EQ(trace.count("There are more Messages Pending than Receivers registered on Busy"), 1);
    EXPECT_TRUE(trace.contains("Pending Messages: "));
    EXPECT_TRUE(trace.contains(" WindowName: Busy Dir: 1 In: 1"));
    threads_.runOn(user_, [&] { r.reset(); });
}

// Three scripts run one after the other. The keeper stays registered on Top and Bottom throughout,
// so these windows have a receiver whether or not a command listens.
TEST_F(WindowReceiversTest, ScriptsWaitForWindowsAndCopyTheirStates) {
    // A window with a stored state: the command sees it at once.
    std::unique_ptr<Receiver> keeper;
    threads_.runOn(user_, [&] {
        keeper = std::make_unique<Receiver>();
        keeper->registerWindow("Top", 0);
        keeper->registerWindow("Bottom", 0);
    });
    announce("Top", true, 1);
    announce("Bottom", false, 1);
    {
        Client client;
        // Top was announced with direction 1, yet the command that asks for direction 0 with a
        // time-out of 0 succeeds on the stored state, without a new message.
        CMDI::CCmdExecuter* executer = run(element("CCmdUMSWindowStateToVariable",
                                                   "<WindowName>Top</WindowName><Variable>top</Variable>"
                                                   "<UpdatePermanently>0</UpdatePermanently>") +
                                               element("CCmdUMSWindowStateToVariable",
                                                       "<WindowName>Bottom</WindowName><Variable>bottom</Variable>"
                                                       "<UpdatePermanently>0</UpdatePermanently>") +
                                               element("CCmdUMSPositionWindowReached",
                                                       "<WindowName>Top</WindowName><InWindow>1</InWindow>"
                                                       "<Direction>0</Direction><TimeoutMs>0</TimeoutMs>"),
                                           client);
        EXPECT_EQ(client.successes.load(), 1);
        EXPECT_EQ(variable(executer, "top"), 1.0);
        EXPECT_EQ(variable(executer, "bottom"), 0.0);
        executer->terminate();
        threads_.drain();
    }
    // A window the shaft never reaches: failure after the time-out, and the window is left.
    {
        Client client;
        CMDI::CCmdExecuter* executer = run(element("CCmdUMSPositionWindowReached",
                                                   "<WindowName>Never</WindowName><InWindow>1</InWindow>"
                                                   "<Direction>1</Direction><TimeoutMs>100</TimeoutMs>"),
                                           client);
        // While the command waits it is itself the one receiver of this window; the keeper did not
        // register for it.
        EXPECT_EQ(CMsgUMSPositionWindowReached::getReceiverCount("Never"), 1u);
        // Ten steps cover the time-out of 100 ms, at 10 ms a step.
        threads_.advance(10);
        EXPECT_EQ(client.failures.load(), 1);
        EXPECT_EQ(CMsgUMSPositionWindowReached::getReceiverCount("Never"), 0u);
        executer->terminate();
        threads_.drain();
    }
    // The session's window context: the second waiting command replaces the first.
    {
        Client client;
        // The waiting command names no window. It depends on the register command before it, which
        // puts Top into the context of the same session. With the time-out of -1 it is still
        // waiting when run returns.
        CMDI::CCmdExecuter* executer =
            run(element("CCmdUMSContextWindowRegister", "<WindowName>Top</WindowName><Register>1</Register>") +
                    element("CCmdUMSContextWindowReached", "<InWindow>0</InWindow><TimeoutMs>-1</TimeoutMs>"),
                client);
        EXPECT_EQ(client.successes.load(), 0);  // the stored state "in" does not match
        announce("Top", false, 1);
        EXPECT_EQ(client.successes.load(), 1);
        executer->terminate();
        threads_.drain();
    }
    threads_.runOn(user_, [&] { keeper.reset(); });
}

TEST_F(WindowReceiversTest, AWindowStateFollowsTheWindowOnlyInTheGivenModes) {
    std::unique_ptr<Receiver> keeper;
    threads_.runOn(user_, [&] {
        keeper = std::make_unique<Receiver>();
        keeper->registerWindow("Top", 0);
    });
    announce("Top", true, 1);
    // Sends a run mode with sub mode 0, which the * in the script's SubMode accepts, and lets it
    // be handled before the test goes on.
    auto mode = [&](int32_t runMode) {
        threads_.runOn(user_,
                       [&] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(runMode, 0); });
        threads_.drain();
    };
    mode(1);  // embroidery
    // The client lives to the end of the test because the script stays active: its wait of 100000
    // ms does not run out, as the test does not advance the time.
    Client client;
    // The script runs on while the variable follows the window (its end cancels the command).
    CMDI::CCmdExecuter* executer = run(element("CCmdUMSWindowStateInModeToVariable",
                                               "<WindowName>Top</WindowName><Variable>top</Variable>"
                                               "<RunMode>Sewing</RunMode><SubMode>*</SubMode>") +
                                           element("CCmdWait", "<TimeoutMs>100000</TimeoutMs>"),
                                       client);
    // The first message sets the variable and ends the command; outside the modes the window is left.
    EXPECT_EQ(variable(executer, "top"), 1.0);
    // Just the keeper is left. The command took the stored state once and then left the window,
    // because embroidery is not one of its modes.
    EXPECT_EQ(CMsgUMSPositionWindowReached::getReceiverCount("Top"), 1u);
    // This change goes past the command, so the variable keeps its old value 1 until the mode fits
    // again.
    announce("Top", false, 1);
    EXPECT_EQ(variable(executer, "top"), 1.0);
    mode(0);  // sewing: registered again, the stored state comes at once
    EXPECT_EQ(variable(executer, "top"), 0.0);
    announce("Top", true, 1);
    EXPECT_EQ(variable(executer, "top"), 1.0);
    executer->terminate();
    threads_.drain();
    // The command was registered again in sewing mode. Ending the script must take that
    // registration back and leave the keeper's.
    EXPECT_EQ(CMsgUMSPositionWindowReached::getReceiverCount("Top"), 1u);
    threads_.runOn(user_, [&] { keeper.reset(); });
    // The mode channel is reached through a static call and outlives this fixture. Without the
    // reset the sewing mode sent above could reach later tests.
    MACI::CMsgMACSystemModeChanged::channel().resetForTest();
}

// A window message sent with its window's slot refers to the slot's name. Written for a host, it
// carries that name and stays as it was sent: the drive's receivers read it meanwhile (a name this
// long lies on the heap, where a reader could see it torn). Read back, it holds the name itself.
TEST_F(WindowReceiversTest, AWindowMessageIsWrittenWithItsWindowsNameAndLeftAsItWas) {
    const std::string name = "ANameLongerThanFifteenCharacters";
    std::unique_ptr<Receiver> r;
    threads_.runOn(user_, [&] {
        r = std::make_unique<Receiver>();
        r->registerWindow(name, 0);
    });
    threads_.drain();
    ASSERT_NE(CMsgUMSPositionWindowReached::findSlot(name), nullptr);
    std::string fields;
    {
        CMsgUMSPositionWindowReached sent("", true, 1, 250, CMsgUMSPositionWindowReached::findSlot(name));
        // The raw bytes are compared rather than the fields: a name filled in while writing would
        // change the string object even if the getters gave the same answer. getWindowName is
        // called after the comparison, so it cannot be the cause of a difference.
        const std::vector<unsigned char> before = testsupport::bytesOf(sent);
        fields = testsupport::attributeXmlOf(sent);
        EXPECT_TRUE(testsupport::bytesOf(sent) == before) << "writing the message changed it";
        EXPECT_EQ(sent.getWindowName(), name);
    }
    // The expected text puts the name in quotes, writes a blank after each number or flag, and
    // ends each field with a carriage return and a line feed.
    EXPECT_EQ(fields, "<WindowName>\"" + name +
                          "\"</WindowName>\r\n<InWindow>1 </InWindow>\r\n<Direction>1 </Direction>\r\n"
                          "<WindowTimeUs>250 </WindowTimeUs>\r\n");
    // The way back starts from a default message. The text holds no slot or receiver list, so the
    // name must be stored in the message itself and the list stays null.
    CMsgUMSPositionWindowReached read;
    testsupport::readAttributeXml(read, fields);
    EXPECT_EQ(read.getWindowName(), name);
    EXPECT_EQ(read.getReceiverList(), nullptr);
    threads_.runOn(user_, [&] { r.reset(); });
}

}  // namespace umsi_tests
