/*
 * Runs an exception manager through its life cycle and checks what becomes of the exceptions
 * thrown at it: logged, forwarded to handlers, announced on the bus, or released. The fixture
 * surrounds the manager with a fake system manager, a fake bus and a trace controller that counts
 * drains, and the tests read their counters and logs. SetUp only publishes the manager; create()
 * builds its registration server and initialize() sets it going, so a test can stop in between to
 * look at the early states. Work crosses threads, so results are read after the threads have
 * drained.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "exm/cexmmgr.h"
#include "exm/cheapobserver.h"
#include "exm/cregistrationserver.h"
#include "exm/exmtrace.h"
#include "exmi/cmsgexmthrowexception.h"
#include "exmi/ctqx_info.h"
#include "exmi/iexceptionhandler.h"
#include "exmi/ifatalerrorlistener.h"
#include "iopi/cexceptionhandlerregistry.h"
#include "msbi/cmsgexception.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "pari/cparameter.h"
#include "seri/cstringbufferwriter.h"
#include "tcsi/cobservablesadmin.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "ver/cversioninfo.h"

namespace exm_tests {

using namespace EXM;
using msgitest::Log;
using msgitest::Threads;

namespace exmtest {

// Stands in for the system manager: takes registrations and counts failure reports.
class FakeSystem : public SYMI::ISystemMGR, public SYMI::IManagerCB {
public:
    // The fake is published for exactly as long as it lives. As a fixture member declared before
    // the manager, it is there before the manager is made and is withdrawn after the manager is
    // gone.
    FakeSystem() { publish(this); }
    ~FakeSystem() override { withdraw(this); }
    void registerSubSystem(THMI::IThreadOwner*) override {}
    void resolveRelation(THMI::IThreadOwner*) override {}
    void receiveEvChangeRunMode(int32_t, int32_t, SYMI::IChangeRunModeCB*) override {}
    void receiveEvChangeRunMode(int32_t, SYMI::IChangeRunModeCB*) override {}
    void registerModeMaster(SYMI::IChangeRunModeCB*) override {}
    void requestTermination() override {}
    void requestTerminationFallback(int32_t) override {}
    bool isSubSystemRegistered(const std::string&) override { return false; }
    const VER::CVersionInfo& getVersionInfo() const override { return version_; }
    void confirmDone() override {}
    // An exception of severity 2 shows up here, which is how the tests see that the system entered
    // its fatal-error state. The count is atomic because the report can come from another thread
    // than the test's.
    void confirmFailed() override { ++failures; }

    std::atomic<int> failures{0};

private:
    VER::CVersionInfo version_{"test", 1, 0, 0, 0};
};

// A bus that notes what is sent on it.
class FakeBus : public MSBI::IMsgBus {
public:
    bool sendMsg(MSBI::IMsg* message) override {
        // Taking a reference here and giving it back below frees a message that nobody else holds,
        // so a sender can pass a fresh one without leaking it. The text is built in between, while
        // the message is sure to be alive.
        message->addRef();
        // Noted as severity/type/text, for example "1/19/break". A message of another kind leaves
        // no entry but is still released and reported as sent.
        if (auto* m = dynamic_cast<MSBI::CMsgException*>(message)) {
            sent.add(std::to_string(m->getSeverity()) + "/" + std::to_string(m->getExceptionType()) + "/" +
                     m->getText());
        }
        message->release();
        return true;
    }
    void subscribeMsgHandler(MSBI::IMsgHandler*, int32_t) override {}
    void unsubscribeMsgHandler(MSBI::IMsgHandler*) override {}
    Log<std::string> sent;
};

class FakeBusMGR : public MSBI::IMsgBusMGR {
public:
    uint32_t getDefaultPriority() const override { return 12; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    // Hands out the same bus on every call, so bus.sent gathers the announcements of a whole test
    // in their order.
    MSBI::IMsgBus* getMsgBus() override { return &bus; }
    FakeBus bus;
};

// Never connected (records go to the console); counts the drains.
class DrainCounter : public testsupport::ConsoleController {
public:
    bool drain() override {
        // Counts requests and does no output, so a test can tell how often a drain was asked for,
        // whatever the trace printed.
        ++drains;
        return true;
    }
    std::atomic<int> drains{0};
};

// Notes each exception as name:type, for example "a:11". Handlers can share one log, which then
// also shows the order in which they were called. The log is held by reference and must outlive
// the handler.
class Handler : public EXMI::IExceptionHandler {
public:
    explicit Handler(Log<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void catchException(EXMI::IException* e) override { log_.add(name_ + ":" + std::to_string(e->getType())); }

private:
    Log<std::string>& log_;
    std::string name_;
};

// Counts the two possible answers to a confirmation token separately, so a test can demand exactly
// one success.
class Outcome : public SYMI::IManagerCB {
public:
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
};

// A published exception manager on its own thread, with a bus and a system
// manager stand-in, taken through create, relations and initialise.
class ExmFixture : public testing::Test {
protected:
    void SetUp() override {
        // Delivery is started and the bus manager registered before the manager is made, so both
        // are in place for whatever it does from then on. At the end of SetUp there is still no
        // registration server.
        MSGI::IMsgChannel::startDelivery();
        previousController_ = getTraceController();
        setTraceController(&controller_);
        MSBI::IMsgBusMGR::registerInstance(&busManager_);
        manager_ = std::make_unique<CExmMGR>();
        manager_->registerWithThreadManager();
        EXMI::IExmMGR::registerInstance(manager_.get());
    }
    void TearDown() override {
        if (manager_) {
            // Runs for each test, also where the manager was never created or was already
            // terminated by the test itself, so doTerminate must bear being called early and
            // twice.
            manager_->doTerminate();
            // Lets work still queued on the threads finish while the manager exists; only then is
            // it destroyed.
            threads_.drain();
            manager_.reset();
        }
        MSBI::IMsgBusMGR::clearInstance();
        // controller_ is a member of this fixture, so the trace must stop pointing at it before
        // the fixture goes away.
        setTraceController(previousController_);
        // The trace source outlives the fixture. Without the reset, a threshold raised by one test
        // would let info records through in the next.
        trace.source().resetThreshold();
    }
    void create() {
        // The server is created on the manager's own thread, and runOn takes the work there.
        // Relations and configuration follow on the test's thread, once that step is through.
        threads_.runOn(manager_->getThread(), [&] { manager_->doCreateSubSystem(); });
        ASSERT_TRUE(manager_->doResolveRelations());
        ASSERT_TRUE(manager_->doReadConfiguration());
    }
    void initialize() {
        Outcome outcome;
        threads_.runOn(manager_->getThread(), [&] {
            // The token points to an object on this function's stack, so the confirmation has to
            // arrive before the function returns.
            manager_->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
        });
        // The confirmation may come after doInitialize itself has returned; draining first makes
        // the count final.
        threads_.drain();
        ASSERT_EQ(1, outcome.done.load());
    }
    void start() {
        create();
        initialize();
    }
    // What the trace prints while fn runs and the threads settle.
    template <class F>
    std::string traced(F&& fn) {
        testsupport::TraceCapture capture;
        setTraceController(&controller_);  // the capture installed its own console controller
        fn();
        // Records are also written on the manager's threads, so the text is complete only after
        // they are idle.
        threads_.drain();
        return capture.text();
    }
    // The tests look at the server's state from within runOn on the manager's thread, so that they
    // don't read it while it is being changed there.
    CRegistrationServer* server() { return manager_->getRegistrationServer(); }

    // Members are destroyed in reverse order: the manager first, then the controller and the fakes
    // it uses, and the threads last.
    Threads threads_;
    FakeSystem system_;
    FakeBusMGR busManager_;
    DrainCounter controller_;
    TCSI::ITraceController* previousController_ = nullptr;
    std::unique_ptr<CExmMGR> manager_;
};

}  // namespace exmtest

using exmtest::ExmFixture;

TEST(ExmTable, LoggedTypesAndLevels) {
    // These types are kept out of the log whatever their severity; the numbers in the next loop,
    // unknown ones like 99 and -1 included, are logged.
    for (int32_t type : {8, 19, 20, 28}) EXPECT_FALSE(isLoggedType(type)) << type;
    for (int32_t type : {0, 1, 7, 9, 10, 11, 18, 21, 27, 29, 31, 99, -1}) EXPECT_TRUE(isLoggedType(type)) << type;
    // Severities are not in order of gravity: 2 is fatal, 1 an error, 0 a warning, and they map to
    // levels 1, 2 and 3. Any other value tried here, negative ones too, falls to level 4, info.
    const std::pair<int32_t, int32_t> levels[] = {{0, 3}, {1, 2}, {2, 1}, {3, 4}, {7, 4}, {-1, 4}};
    for (auto [severity, level] : levels) EXPECT_EQ(level, levelOfSeverity(severity)) << severity;
}

TEST(HeapObserver, FormatsTheUsage) {
    // The size comes first and the used bytes second, while the text has them the other way round
    // in KB: 2048 / 1024 = 2 of 102400 / 1024 = 100.
    EXPECT_EQ("2 / 100 (2 %)", CHeapObserver::formatUsage(102400, 2048));
    // The smallest size accepted: 100 bytes print as 0 KB but still give a percentage. At 99 a
    // hundredth of the size is zero in whole numbers, and the error text appears instead.
    EXPECT_EQ("0 / 0 (0 %)", CHeapObserver::formatUsage(100, 0));
    EXPECT_EQ("Error Heapsize = 0", CHeapObserver::formatUsage(99, 50));
    EXPECT_EQ("Error Heapsize = 0", CHeapObserver::formatUsage(0, 0));
}

TEST(HeapObserver, ListedWithTheMonitorsValues) {
    std::string out;
    {
        // The observer enters itself in the list when constructed and leaves it when destroyed, so
        // the block's end is part of the test.
        CHeapObserver observer(77);
        SERI::CStringBufferWriter writer(&out, nullptr, 0);
        TCSI::CObservablesAdmin::instance()->writeValues(writer);
        writer.flush();
    }
    // Id, name, kind 4 (text), the text.
    EXPECT_NE(std::string::npos, out.find("77 \"HeapUsageKB\"")) << out;
    // A fresh buffer, as the first one still holds the observer's name from the earlier listing.
    std::string after;
    SERI::CStringBufferWriter writer(&after, nullptr, 0);
    TCSI::CObservablesAdmin::instance()->writeValues(writer);
    writer.flush();
    EXPECT_EQ(std::string::npos, after.find("HeapUsageKB"));
}

TEST_F(ExmFixture, LogsBySeverityAndLeavesOutTheQuietTypes) {
    start();
    // Needed for the severity 3 and 7 records below, which the default threshold would hold back.
    trace.source().setThreshold(TCSI::TL_INFO);
    const std::string text = traced([&] {
        manager_->throwException(new EXMI::CTQX_Info(11, 0, "warn"));
        manager_->throwException(new EXMI::CTQX_Info(3, 1, "error"));
        manager_->throwException(new EXMI::CTQX_Info(99, 3, "info"));
        manager_->throwException(new EXMI::CTQX_Info(0, 7, "seven"));
        // Thrown with severity 1, which would print as an error for another type, so only the type
        // can keep them out.
        for (int32_t quiet : {8, 19, 20, 28}) manager_->throwException(new EXMI::CTQX_Info(quiet, 1, "quiet"));
    });
    EXPECT_NE(std::string::npos, text.find("EXM/Warning/Default> Exception: TQX_MemoryPoolLow Info: warn"));
    EXPECT_NE(std::string::npos, text.find("EXM/Error/Default> Exception: TQX_DataError Info: error"));
    // Type 99 has no name in the table and is printed as UNDEF; it is logged all the same.
    EXPECT_NE(std::string::npos, text.find("EXM/Info/Default> Exception: UNDEF Info: info"));
    EXPECT_NE(std::string::npos, text.find("EXM/Info/Default> Exception: TQX_Info Info: seven"));
    EXPECT_EQ(std::string::npos, text.find("quiet")) << text;

    // Severity 2 is logged at level 1 and puts the system into its fatal-error state.
    const std::string fatal = traced([&] { manager_->throwException(new EXMI::CTQX_Info(1, 2, "fatal")); });
    EXPECT_NE(std::string::npos, fatal.find("EXM/FatalError/Default> Exception: TQX_Abort Info: fatal"));
    // The count covers the whole test, so it also shows that severities 0, 1, 3 and 7 reported no
    // failure.
    EXPECT_EQ(1, system_.failures.load());
}

TEST_F(ExmFixture, AtTheDefaultThresholdInfoLeavesNoRecord) {
    start();
    // The same kind of exception is printed in the test above once the threshold is raised; here
    // the record is dropped for its level, not for its type.
    const std::string text = traced([&] { manager_->throwException(new EXMI::CTQX_Info(0, 3, "hidden")); });
    EXPECT_EQ(std::string::npos, text.find("hidden"));
}

TEST_F(ExmFixture, ForwardsToHandlersAndAnnouncesSeriousOnes) {
    start();
    Log<std::string> log;
    exmtest::Handler first(log, "a");
    exmtest::Handler second(log, "b");
    manager_->registerExceptionHandler(&first);
    manager_->registerExceptionHandler(&second);
    manager_->registerExceptionHandler(&first);  // kept once
    // Registrations must have reached the server before the first exception, or a handler could
    // miss it.
    threads_.drain();

    traced([&] {
        manager_->throwException(new EXMI::CTQX_Info(11, 0, "low pool"));    // logged, not announced
        manager_->throwException(new EXMI::CTQX_Info(19, 1, "break"));       // not logged, announced
        manager_->throwException(new EXMI::CTQX_Info(31, 0, "low memory"));  // announced for its type
        manager_->throwException(new EXMI::CTQX_Info(2, 2, "fatal"));        // announced
        manager_->throwException(new EXMI::CTQX_Info(5, 3, "info"));         // not announced
    });
    // Both handlers get every exception, in the order they registered and one exception after the
    // other. Type 19 is among them: being left out of the log doesn't stop forwarding. The second
    // registration of the first handler adds no third entry.
    EXPECT_EQ((std::vector<std::string>{"a:11", "b:11", "a:19", "b:19", "a:31", "b:31", "a:2", "b:2", "a:5", "b:5"}),
              log.values());
    // Severities 1 and 2 are announced, 0 and 3 are not, except that type 31 goes out even with
    // severity 0. Type 11 with the same severity stays off the bus.
    EXPECT_EQ((std::vector<std::string>{"1/19/break", "0/31/low memory", "2/2/fatal"}), busManager_.bus.sent.values());

    manager_->unregisterExceptionHandler(&first);
    manager_->unregisterExceptionHandler(&first);  // unknown by now: nothing happens
    threads_.drain();
    threads_.runOn(manager_->getThread(),
                   [&] { EXPECT_EQ((std::vector<EXMI::IExceptionHandler*>{&second}), server()->getHandlers()); });
}

TEST_F(ExmFixture, RegistrationsBeforeTheServerRunsAreKeptAndEarlyExceptionsReleased) {
    Log<std::string> log;
    exmtest::Handler kept(log, "kept");
    exmtest::Handler dropped(log, "dropped");
    // Registered in one state and removed in the next, to show that the early registration is
    // carried over into the server and can still be undone there.
    manager_->registerExceptionHandler(&dropped);  // before the server exists
    create();
    manager_->registerExceptionHandler(&kept);  // server exists, not started
    manager_->unregisterExceptionHandler(&dropped);

    // Raised before the server runs: logged, given back, not forwarded.
    std::atomic<int> deleted{0};
    // Counts its own destruction, which makes it visible that the manager gives the thrown
    // exception back: 0 would be a leak.
    struct Tracked : EXMI::CTQX_Info {
        explicit Tracked(std::atomic<int>& d) : CTQX_Info(3, 1, "early"), deleted(d) {}
        ~Tracked() override { ++deleted; }
        std::atomic<int>& deleted;
    };
    const std::string text = traced([&] { manager_->throwException(new Tracked(deleted)); });
    EXPECT_NE(std::string::npos, text.find("Exception: TQX_DataError Info: early"));
    EXPECT_EQ(1, deleted.load());
    EXPECT_TRUE(log.values().empty());

    initialize();
    traced([&] { manager_->throwException(new EXMI::CTQX_Info(3, 1, "late")); });
    // Only "late" arrives. The early exception was not stored for the time after the start, and
    // the dropped handler got neither.
    EXPECT_EQ((std::vector<std::string>{"kept:3"}), log.values());
}

TEST_F(ExmFixture, TwoDrainsWithinTheThrottleGiveOne) {
    start();
    traced([&] {
        // The first error causes the drain; the second, a warning, falls within the throttle time
        // and causes none.
        manager_->throwException(new EXMI::CTQX_Info(3, 1, "one"));
        manager_->throwException(new EXMI::CTQX_Info(3, 0, "two"));
        manager_->throwException(new EXMI::CTQX_Info(3, 2, "fatal: no drain"));
        manager_->throwException(new EXMI::CTQX_Info(19, 1, "not logged: no drain"));
    });
    EXPECT_EQ(1, controller_.drains.load());
    // The draining state lasts for the throttle time, not just for the call to drain(), which has
    // returned by now.
    threads_.runOn(manager_->getThread(), [&] { EXPECT_TRUE(server()->isDraining()); });
    threads_.advance(CRegistrationServer::kDrainThrottleMs / 10);
    threads_.runOn(manager_->getThread(), [&] { EXPECT_FALSE(server()->isDraining()); });
    // With the throttle time over, the server accepts a new request, and the total goes from 1 to
    // 2.
    traced([&] { manager_->throwException(new EXMI::CTQX_Info(3, 1, "three")); });
    EXPECT_EQ(2, controller_.drains.load());
}

TEST_F(ExmFixture, WithoutAServerTheTraceIsDrainedAtOnce) {
    // start() is left out on purpose: with no server to ask, the manager has to call the
    // controller itself.
    traced([&] { manager_->throwException(new EXMI::CTQX_Info(3, 1, "direct")); });
    EXPECT_EQ(1, controller_.drains.load());
}

TEST_F(ExmFixture, PoolEmptyListsParametersWithManyInstances) {
    start();
    std::vector<const PARI::CParameter*> held;
    for (uint16_t id : {59, 60}) {
        for (int i = 0; i < 50; ++i) {
            held.push_back(new PARI::CParameter(id));
            // The reference keeps each instance alive and counted until the listing has been
            // printed; the loop after the trace gives them all back.
            held.back()->addRef();
        }
    }
    held.push_back(new PARI::CParameter(61));  // one instance: not listed
    held.back()->addRef();
    const std::string text = traced([&] { CExmMGR::onPoolEmpty("CSomePool", 0); });
    for (const PARI::CParameter* p : held) p->release();

    const std::size_t empty = text.find("EXM/Error/Default> MemoryPoolEmpty: CSomePool");
    const std::size_t exception =
        text.find("EXM/Error/Default> Exception: TQX_MemoryPoolEmpty Info: Memory Pool empty: CSomePool");
    const std::size_t first = text.find("EXM/Warning/Default> Param: SEW_PATTERN_TYPE Instances: 50");
    ASSERT_NE(std::string::npos, empty) << text;
    ASSERT_NE(std::string::npos, exception) << text;
    ASSERT_NE(std::string::npos, first) << text;
    // The order matters to a reader of the log: first the empty pool, then the exception, then the
    // parameters that may have used it up.
    EXPECT_LT(empty, exception);
    EXPECT_LT(exception, first);
    std::size_t params = 0;
    // Counts the listed parameters: ids 59 and 60 with 50 instances each give 2, so id 61 with its
    // single instance is left out.
    for (std::size_t at = text.find("Param: "); at != std::string::npos; at = text.find("Param: ", at + 1)) ++params;
    EXPECT_EQ(2u, params) << text;
    EXPECT_EQ(0, system_.failures.load());  // severity 1
}

TEST_F(ExmFixture, PoolLowAndSerialOverflowBecomeExceptions) {
    start();
    Log<std::string> log;
    exmtest::Handler handler(log, "h");
    manager_->registerExceptionHandler(&handler);
    const std::string text = traced([&] {
        CExmMGR::onPoolLow("CLowPool", 1);
        // The overflow comes in through the registry. The test registers nothing there, so this
        // works only if the manager has hooked itself in.
        IOPI::CExceptionHandlerRegistry::invokeHandler(IOPI::CExceptionHandlerRegistry::kSerialBufferOverflow);
    });
    EXPECT_NE(std::string::npos, text.find("EXM/Warning/Default> MemoryPoolLow: CLowPool"));
    EXPECT_NE(std::string::npos, text.find("EXM/Warning/Default> Exception: TQX_MemoryPoolLow Info: Memory Pool low"));
    EXPECT_NE(std::string::npos, text.find("EXM/Error/Default> RS232 BufferOverflow"));
    EXPECT_NE(std::string::npos,
              text.find("EXM/Error/Default> Exception: TQX_SerialBufferOverflow Info: RS232 BufferOverflow"));
    EXPECT_EQ((std::vector<std::string>{"h:11", "h:29"}), log.values());
    // The low pool is a warning (severity 0) and stays off the bus, while the overflow is an error
    // (severity 1) and is announced. Both reach the handler.
    EXPECT_EQ((std::vector<std::string>{"1/29/RS232 BufferOverflow"}), busManager_.bus.sent.values());
}

// The one-shot marks live for the process: this is the only test that raises them.
TEST_F(ExmFixture, LowAndOutOfMemoryAreRaisedOnceEach) {
    Log<std::string> log;
    exmtest::Handler handler(log, "h");
    manager_->registerExceptionHandler(&handler);
    // Without a server nothing is raised and nothing is marked.
    CExmMGR::onLowMemory(1000000, 10);
    EXPECT_TRUE(manager_->isLowMemory());
    start();
    traced([&] {
        CExmMGR::onLowMemory(1000000, 900000);  // used + 100,000 == limit: low memory
        CExmMGR::onLowMemory(1000000, 900000);
        // 900,001 + 100,000 = 1,000,001, one byte over the limit. Low memory was already raised,
        // but out of memory has its own mark and still goes out.
        CExmMGR::onLowMemory(1000000, 900001);  // beyond: out of memory
        CExmMGR::onLowMemory(1000000, 990000);
    });
    // Four calls give two exceptions: the second and fourth repeat a condition already marked and
    // add nothing.
    EXPECT_EQ((std::vector<std::string>{"h:31", "h:9"}), log.values());
    EXPECT_EQ(1, system_.failures.load());  // out of memory has severity 2
}

TEST_F(ExmFixture, ThrowExceptionMessageIsLoggedUnderItsName) {
    start();
    const std::string text = traced([&] {
        // The message is sent from a thread of its own, so it has to cross to the manager's side;
        // traced() drains the threads before the text is read.
        threads_.runOn(threads_.thread("Sender"), [] {
            EXMI::CMsgEXMThrowException::Sender sender;
            sender.send(99, 1, "boom");
        });
    });
    EXPECT_NE(std::string::npos, text.find("EXM/Error/Default> Exception: UNDEF Info: boom")) << text;
    EXPECT_EQ(0, system_.failures.load());
    // Raised from outside with severity 2, it keeps it: the system goes into its fatal-error state.
    traced([&] {
        threads_.runOn(threads_.thread("Sender"), [] { EXMI::CMsgEXMThrowException::Sender().send(3, 2, "host"); });
    });
    // The first message left the count at 0, so this failure stems from the second one's severity
    // alone.
    EXPECT_EQ(1, system_.failures.load());
}

namespace {
class Listener : public EXMI::IFatalErrorListener {
public:
    void notify(const std::vector<const char*>& lines) override {
        // Joins the lines into one string with "|" after each, so the borrowed pointers are not
        // kept beyond the call and a test can compare number, order and text of the lines at once.
        std::string all;
        for (const char* line : lines) all += std::string(line) + "|";
        calls.push_back(all);
    }
    std::vector<std::string> calls;
};
}  // namespace

TEST_F(ExmFixture, FatalErrorAndAbortTellTheListener) {
    start();
    manager_->onFatalError();  // no listener: nothing
    Listener listener;
    manager_->registerFatalErrorListener(&listener);
    manager_->onFatalError();
    // The address is printed in decimal: 0x1234 is the 4660 expected below.
    const std::string text = traced([&] { CExmMGR::onAbort(reinterpret_cast<const void*>(0x1234), "Worker"); });
    // The listener is a local object, so it has to be unregistered before the test ends and it is
    // destroyed.
    manager_->unregisterFatalErrorListener();
    manager_->onFatalError();
    // Of the three plain fatal errors only the middle one finds a listener; the abort makes the
    // second call. The abort's lines follow the same heading, and the thread's name gets a line of
    // its own.
    ASSERT_EQ(2u, listener.calls.size());
    EXPECT_EQ("!!! Fatal Error !!!|", listener.calls[0]);
    EXPECT_EQ("!!! Fatal Error !!!|ABORT handler called! Current Thread:|Worker|", listener.calls[1]);
    EXPECT_EQ(1, system_.failures.load());
    EXPECT_NE(std::string::npos, text.find("EXM/FatalError/Default> ABORT handler called:"));
    EXPECT_NE(std::string::npos, text.find("EXM/FatalError/Default> current Thread: Worker"));
    EXPECT_NE(std::string::npos, text.find("EXM/FatalError/Default> current PC: 4660"));
}

TEST_F(ExmFixture, TerminateEndsTheServerAndLaterExceptionsAreReleased) {
    start();
    Log<std::string> log;
    exmtest::Handler handler(log, "h");
    manager_->registerExceptionHandler(&handler);
    manager_->doTerminate();
    threads_.drain();
    // Termination ends the server but keeps the object and the manager's thread, so its state can
    // still be asked for there.
    threads_.runOn(manager_->getThread(), [&] { EXPECT_TRUE(server()->isEnded()); });
    std::atomic<int> deleted{0};
    struct Tracked : EXMI::CTQX_Info {
        explicit Tracked(std::atomic<int>& d) : CTQX_Info(3, 1, "late"), deleted(d) {}
        ~Tracked() override { ++deleted; }
        std::atomic<int>& deleted;
    };
    traced([&] { manager_->throwException(new Tracked(deleted)); });
    // With the server ended the exception is released exactly once, although a handler is still
    // registered; the empty log shows that it wasn't forwarded first.
    EXPECT_EQ(1, deleted.load());
    EXPECT_TRUE(log.values().empty());
}

}  // namespace exm_tests
