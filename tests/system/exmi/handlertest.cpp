/*
 * Tests how exceptions given to a handler reach its typed operations on the handler's own thread,
 * and how an exception message travels from sender to receiver. catchException() queues the
 * exception, and the thread later dispatches it, so the tests drain the threads before they look
 * at the shared log. Deletion counters show that the references are given back whether the
 * exception was handled or dropped. A handler has to be started before it catches anything. The
 * tests run without an exception manager.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "support/threadrunner.h"
#include "exmi/cexceptionhandler.h"
#include "exmi/cmsgexmthrowexception.h"
#include "exmi/ctqx_hwerror.h"
#include "exmi/ctqx_info.h"
#include "exmi/iexmmgr.h"
#include "framework/ommainthread.h"
#include "framework/omthread.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "platform/eventflag.h"

namespace exmi_tests {

using namespace EXMI;
using msgitest::Log;
using msgitest::Threads;

namespace {

// An exception that reports its deletion.
class Tracked : public CTQX_Info {
public:
    // The counter is held by reference and must outlive the exception, which may be deleted on
    // another thread; hence the atomic.
    Tracked(int32_t type, std::atomic<int>& deleted) : CTQX_Info(type, 1, "tracked"), deleted_(deleted) {}
    ~Tracked() override { ++deleted_; }

private:
    std::atomic<int>& deleted_;
};

class Handler : public CExceptionHandler {
public:
    Handler(OMThread* thread, Log<std::string>& log) : CExceptionHandler(thread), log_(log) {}
    void handleException(IException* e) override {
        // The thread id is part of the entry so that the test can prove where the handling took
        // place, not just that it happened.
        log_.add("generic:" + std::to_string(e->getType()) + "@" + std::to_string(msgitest::currentThreadId()));
    }
    void handleTQX_HwError(IException* e) override { log_.add(std::string("hw:") + e->getText()); }

private:
    Log<std::string>& log_;
};

}  // namespace

TEST(ExceptionHandler, HandlesExceptionsInOrderOnItsThreadAndReleasesThem) {
    Threads threads;
    OMThread* thread = threads.thread("Handler");
    Log<std::string> log;
    auto handler = std::make_unique<Handler>(thread, log);
    EXPECT_FALSE(handler->isRegistered());
    handler->setRegistered(true);  // no exception manager: nothing happens
    EXPECT_FALSE(handler->isRegistered());
    // Starting is needed before the first catchException(); the death test below shows an
    // unstarted handler ending in an assertion.
    ASSERT_TRUE(handler->start());

    std::atomic<int> deleted{0};
    // After release() the test no longer owns the exception, though it may still be waiting in the
    // queue. The handler must therefore hold a reference of its own until it has finished.
    for (int32_t type : {5, 6, 7}) {
        auto* e = new Tracked(type, deleted);
        e->addRef();  // the manager's reference while it forwards
        handler->catchException(e);
        e->release();
    }
    auto* hw = new CTQX_HwError("eeprom", 1);
    hw->addRef();
    handler->catchException(hw);
    hw->release();
    // Handling is asynchronous, so without this drain the log and the counter could be read too
    // early.
    threads.drain();

    const std::string at = "@" + std::to_string(thread->getOsThreadId());
    EXPECT_EQ((std::vector<std::string>{"generic:5" + at, "generic:6" + at, "generic:7" + at, "hw:eeprom"}),
              log.values());
    // The three tracked exceptions are counted; the CTQX_HwError has no counter.
    EXPECT_EQ(3, deleted.load());
    handler.reset();
    threads.drain();
}

TEST(ExceptionHandler, ExceptionsQueuedForADeletedHandlerAreDropped) {
    Threads threads;
    OMThread* thread = threads.thread("Handler");
    Log<std::string> log;
    auto handler = std::make_unique<Handler>(thread, log);
    ASSERT_TRUE(handler->start());

    // Holding the thread keeps both exceptions queued, so the handler is certain to be deleted
    // before either can be dispatched.
    const auto release = threads.hold(thread);
    ASSERT_NE(release, nullptr);
    std::atomic<int> deleted{0};
    for (int32_t type : {1, 2}) {
        auto* e = new Tracked(type, deleted);
        e->addRef();
        handler->catchException(e);
        e->release();
    }
    // The order is the point of the test: delete the handler first, then let the thread run into
    // the entries left behind.
    handler.reset();
    release->signal();
    threads.drain();
    EXPECT_EQ(0u, log.size());
    // Dropping an entry must still give back its reference, otherwise the count would stay below
    // 2.
    EXPECT_EQ(2, deleted.load());
}

TEST(ExceptionHandlerDeath, BrokenPreconditions) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Neither start() nor addRef() has been called here, unlike in the tests above.
    EXPECT_DEATH(
        {
            Threads threads;
            Log<std::string> log;
            Handler handler(threads.thread("H"), log);
            handler.catchException(new CTQX_Info("x", 1));
        },
        "Assertion failed");
    // The constructor itself refuses the main thread, so no call on the handler is needed to
    // trigger the assertion.
    EXPECT_DEATH(
        {
            Threads threads;
            Log<std::string> log;
            Handler handler(OMMainThread::instance(), log);
        },
        "Assertion failed");
}

TEST(ThrowExceptionMessage, CreatedByNameAndDeliveredWithoutAManager) {
    ASSERT_EQ(nullptr, IExmMGR::instance());
    MSGI::IMsgChannel::startDelivery();
    // Must precede the create() call below, which finds the class by its name as a string.
    CMsgEXMThrowException::registerCreator();
    Threads threads;
    OMThread* thread = threads.thread("R");
    struct Receiver : CMsgEXMThrowException::Receiver {
        Log<std::string>* log;
        void onMsgEXMThrowException(const CMsgEXMThrowException& m) override {
            log->add(std::to_string(m.getID()) + "/" + std::to_string(m.getSeverity()) + "/" + m.getInfo());
        }
    };
    Log<std::string> log;
    std::unique_ptr<Receiver> receiver;
    // The receiver is built on the thread that is to get the message and is destroyed there as
    // well, at the end of the test.
    threads.runOn(thread, [&] {
        receiver = std::make_unique<Receiver>();
        receiver->log = &log;
    });
    auto* made = dynamic_cast<CMsgEXMThrowException*>(MSGI::IMsgFactory::instance().create("CMsgEXMThrowException"));
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->isPooled());
    // Taking and dropping one reference gives the message back, since it is never sent.
    made->addRef();
    made->release();

    threads.runOn(thread, [&] { CMsgEXMThrowException::Sender().send(99, 1, "from a script"); });
    threads.drain();
    // The parts are ID, severity and info text, in the order in which onMsgEXMThrowException()
    // joins them.
    EXPECT_EQ((std::vector<std::string>{"99/1/from a script"}), log.values());
    threads.runOn(thread, [&] { receiver.reset(); });
}

}  // namespace exmi_tests
