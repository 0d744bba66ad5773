// The stitch regulator's messages: the range kept for readers, sewing commands
// outside 0-3 from outside ignored, and every class made by its name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "asli/asliregistration.h"
#include "asli/cmsgaslrange.h"
#include "asli/cmsgaslsew.h"
#include "asli/cmsgaslsewresult.h"
#include "asli/cmsgaslsetstitchlength.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/icomplextype.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace asli_tests {

using namespace ASLI;

namespace {

// Made and destroyed on the regulator's thread by the test, it notes each command that gets
// through to a receiver.
class SewLog : public CMsgASLSew::CMsgASLSewReceiver {
public:
    void onMsgASLSew(const CMsgASLSew& message) override { commands.add(message.getCommand()); }
    msgitest::Log<int32_t> commands;
};

class AsliTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        regulator_ = threads_.thread("ASL", 9);
        shaft_ = threads_.thread("USC", 11);
    }
    msgitest::Threads threads_;
    OMThread* regulator_ = nullptr;
    OMThread* shaft_ = nullptr;
};

}  // namespace

// No receiver object is made here, so the value read at the end can come from nowhere but the
// message class itself.
TEST_F(AsliTest, TheLastRangeIsKeptWithoutAnyReceiver) {
    // This has to stand before the first send, since afterwards a range is held.
    EXPECT_FALSE(CMsgASLRange::getLastMessage().has_value());
    // The two ranges differ in all three fields, so keeping the first one or mixing the two would
    // show below.
    threads_.runOn(regulator_, [] {
        CMsgASLRange::CMsgASLRangeSender sender;
        sender.send(500, 6000, 0.9f);
        sender.send(1000, 5000, 0.75f);
    });
    threads_.drain();
    const std::optional<CStitchLengthRange> last = CMsgASLRange::getLastMessage();
    // Stops the test here when empty, as the lines below dereference the optional.
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->stitchLengthMin, 1000u);
    EXPECT_EQ(last->stitchLengthMax, 5000u);
    EXPECT_FLOAT_EQ(last->stitchLengthResolution, 0.75f);
}

TEST_F(AsliTest, SewCommandsOutsideTheFourAreIgnored) {
    std::unique_ptr<SewLog> log;
    // The receiver lives on the regulator's thread and the sender on the shaft's, so the commands
    // cross threads.
    threads_.runOn(regulator_, [&] { log = std::make_unique<SewLog>(); });
    testsupport::TraceCapture trace;
    threads_.runOn(shaft_, [] {
        CMsgASLSew::CMsgASLSewSender sender;
        // 7 lies above the range and -1 below it; the 3 behind them shows that delivery goes on
        // after ignored commands.
        for (int32_t command : {2, 7, -1, 3}) sender.send(command);
    });
    threads_.drain();
    EXPECT_EQ(log->commands.values(), (std::vector<int32_t>{2, 3}));
    // One trace for 7 and one for -1.
    EXPECT_EQ(trace.count("CMsgASLSew: unknown Command"), 2);
    threads_.runOn(regulator_, [&] { log.reset(); });
}

TEST(AsliRegistration, EveryMessageIsMadeByItsName) {
    registerCreators();
    for (const char* name :
         {"CMsgASLSew", "CMsgASLSewResult", "CMsgASLRange", "CMsgASLSetStitchLength", "CMsgASLFabricMovedTooFast"}) {
        // The factory hands out a plain pointer that the test must delete.
        SERI::IComplexType* message = MSGI::IMsgFactoryNotPooled::instance().create(name);
        ASSERT_NE(message, nullptr) << name;
        EXPECT_STREQ(message->getClassName(), name);
        delete message;
    }
    // A message made by name starts at 0.
    auto* length =
        dynamic_cast<CMsgASLSetStitchLength*>(MSGI::IMsgFactoryNotPooled::instance().create("CMsgASLSetStitchLength"));
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->getStitchLength(), 0u);
    delete length;
}

}  // namespace asli_tests
