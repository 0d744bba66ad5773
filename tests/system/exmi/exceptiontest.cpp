/*
 * Checks the table that relates exception numbers to names, then the exception classes themselves.
 * The table is walked in both its orders, by number and by sorted position, and the two views are
 * compared. The class tests build exceptions, compare their fixed properties and pass them through
 * accept() to handlers that record which operation was reached. Heap exceptions go through
 * addRef(), accept() and release() in that order, since the last release deletes them. The death
 * tests pin down two assertions that guard this protocol.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "exmi/cexceptioninfo.h"
#include "exmi/cmdc_notreachable.h"
#include "exmi/cswc_unsuportedfunction.h"
#include "exmi/ctqx_abort.h"
#include "exmi/ctqx_dataerror.h"
#include "exmi/ctqx_datanotfound.h"
#include "exmi/ctqx_hwerror.h"
#include "exmi/ctqx_info.h"
#include "exmi/ctqx_lowmemory.h"
#include "exmi/ctqx_maindriveblocked.h"
#include "exmi/ctqx_memorypoolempty.h"
#include "exmi/ctqx_memorypoollow.h"
#include "exmi/ctqx_outofmemory.h"
#include "exmi/ctqx_serialbufferoverflow.h"
#include "exmi/ctqx_threadwatchdogdeadlinemissed.h"
#include "exmi/iexceptionhandler.h"

namespace exmi_tests {

using namespace EXMI;

// Numbers and positions are separate indexes: getName() takes an exception number, while
// getPosition() and getNameAt() work in alphabetical order. Out-of-range indexes on either side of
// 0..31 give "UNDEF", and an unknown or empty name gives -1.
TEST(ExceptionInfo, NamesNumbersAndPositions) {
    EXPECT_EQ(32, CExceptionInfo::getCount());
    EXPECT_STREQ("TQX_LowMemory", CExceptionInfo::getName(31));
    EXPECT_STREQ("TQX_Info", CExceptionInfo::getName(0));
    EXPECT_STREQ("UNDEF", CExceptionInfo::getName(32));
    EXPECT_STREQ("UNDEF", CExceptionInfo::getName(-1));
    EXPECT_EQ(14, CExceptionInfo::getPosition("TQX_DqpError"));
    EXPECT_EQ(-1, CExceptionInfo::getPosition("TQX_Nothing"));
    EXPECT_EQ(-1, CExceptionInfo::getPosition(""));
    EXPECT_STREQ("UNDEF", CExceptionInfo::getNameAt(32));
    EXPECT_STREQ("UNDEF", CExceptionInfo::getNameAt(-1));

    // Every number 0..31 appears once, the names are strictly ascending and
    // each name is found by bisection at its own position.
    std::vector<int> seen(32, 0);
    // The range asserts must come before the increment, because the number indexes a vector of 32.
    // Strict ascent matters for the bisection: with two equal or swapped names, a lookup could
    // miss an entry.
    for (int32_t p = 0; p < 32; ++p) {
        const int32_t number = CExceptionInfo::getNumberAt(p);
        ASSERT_GE(number, 0);
        ASSERT_LT(number, 32);
        ++seen[number];
        EXPECT_STREQ(CExceptionInfo::getNameAt(p), CExceptionInfo::getName(number));
        EXPECT_EQ(p, CExceptionInfo::getPosition(CExceptionInfo::getNameAt(p)));
        if (p > 0) {
            EXPECT_LT(std::strcmp(CExceptionInfo::getNameAt(p - 1), CExceptionInfo::getNameAt(p)), 0);
        }
    }
    // A number listed twice would show as 2 here and leave some other number at 0.
    for (int count : seen) EXPECT_EQ(1, count);
}

namespace {

// Records which typed operation each exception reached.
class RecordingHandler : public IExceptionHandler {
public:
    void catchException(IException*) override {}
    // The number is logged along with the route, so a test can tell which exception fell through
    // to the generic operation.
    void handleException(IException* e) override { calls.push_back("generic:" + std::to_string(e->getType())); }
    void handleTQX_Info(IException* e) override { calls.push_back("info:" + std::to_string(e->getType())); }
    void handleTQX_HwError(IException*) override { calls.push_back("hw"); }
    std::vector<std::string> calls;
};

// Overrides only the generic operation.
class GenericHandler : public IExceptionHandler {
public:
    void catchException(IException*) override {}
    void handleException(IException* e) override { types.push_back(e->getType()); }
    std::vector<int32_t> types;
};

}  // namespace

TEST(ExceptionObjects, FixedTextsSeveritiesAndData) {
    struct Case {
        IException* e;
        int32_t type;
        const char* text;
        int32_t severity;
    };
    // The objects start without references and are owned by the loop below, which frees them. The
    // two CTQX_Info constructors take their arguments in different orders: ("info", 3) is text and
    // severity, whereas (3, 1, "by number") is number, severity and text.
    const Case cases[] = {
        {new CTQX_Info("info", 3), 0, "info", 3},
        {new CTQX_Info(3, 1, "by number"), 3, "by number", 1},
        {new CTQX_Abort(0, "Client"), 1, "abort handler invoked", 2},
        {new CTQX_Abort(0, "Client", "EventQueue is Full!"), 1, "EventQueue is Full!", 2},
        {new CTQX_HwError("hw", 1), 2, "hw", 1},
        {new CTQX_DataError("data", 0), 3, "data", 0},
        {new CTQX_OutOfMemory(), 9, "Out Of Memory!", 2},
        // A pool that ran empty fell back to the heap: an error, not fatal.
        {new CTQX_MemoryPoolEmpty("CParameter"), 10, "Memory Pool empty: CParameter", 1},
        {new CTQX_MemoryPoolLow("CParameter", 2), 11, "Memory Pool low", 0},
        {new CSWC_UnsuportedFunction("f", 1), 15, "f", 1},
        {new CMDC_NotReachable("mdc", 1), 18, "mdc", 1},
        {new CTQX_DataNotFound("nf", 1, 42), 23, "nf", 1},
        {new CTQX_ThreadWatchdogDeadlineMissed("wd", 2), 26, "wd", 2},
        {new CTQX_MainDriveBlocked("blocked"), 28, "blocked", 1},
        {new CTQX_SerialBufferOverflow("RS232 BufferOverflow", 1), 29, "RS232 BufferOverflow", 1},
        {new CTQX_LowMemory(), 31, "Low Memory. Please Save your Data and restart Machine", 0},
    };
    GenericHandler generic;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.type, c.e->getType());
        EXPECT_STREQ(c.text, c.e->getText());
        EXPECT_EQ(c.severity, c.e->getSeverity());
        // The reference must be taken before release(), which brings the count from 1 back to 0.
        // The pointer in the case dangles afterwards, so nothing may read it again.
        c.e->addRef();
        c.e->accept(&generic);  // every class reaches the generic operation by default
        c.e->release();         // last reference: deleted
    }
    EXPECT_EQ(std::size(cases), generic.types.size());

    // These live on the stack and never get a reference, so no release() may try to delete them.
    CTQX_Abort abort(7, "subject");
    EXPECT_EQ(7, abort.getCode());
    EXPECT_STREQ("subject", abort.getSubject());
    CTQX_MemoryPoolLow low("Pool", 3);
    EXPECT_STREQ("Pool", low.getPoolName());
    EXPECT_EQ(3, low.getFreeCount());
    CTQX_DataNotFound notFound("x", 1, -5);
    EXPECT_EQ(-5, notFound.getValue());
}

TEST(ExceptionObjects, DispatchFollowsTheClassNotTheNumber) {
    RecordingHandler handler;
    // Number 3 is also the number of CTQX_DataError, yet this object is still dispatched as info,
    // because accept() goes by class.
    CTQX_Info byNumber(3, 1, "t");
    byNumber.accept(&handler);
    CTQX_HwError hw("t", 1);
    hw.accept(&handler);
    CTQX_DataError data("t", 1);
    data.accept(&handler);
    // The last entry is generic because RecordingHandler has no override for data errors. Both
    // number 3 exceptions therefore end in different operations.
    EXPECT_EQ((std::vector<std::string>{"info:3", "hw", "generic:3"}), handler.calls);
}

TEST(ExceptionObjectsDeath, BrokenPreconditions) {
    // The threadsafe style runs the death test in a freshly started process instead of continuing
    // from a plain fork.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(
        {
            CTQX_Info info("t", 1);
            info.accept(nullptr);
        },
        "Assertion failed");
    // The count is still 1 at the delete, which the destructor refuses: a referenced exception may
    // go away only through release().
    EXPECT_DEATH(
        {
            auto* info = new CTQX_Info("t", 1);
            info->addRef();
            delete info;
        },
        "Assertion failed");
}

}  // namespace exmi_tests
