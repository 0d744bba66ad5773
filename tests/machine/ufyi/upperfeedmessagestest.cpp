// The upper feed Y messages: their kept values and the streamed class-wide bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "msgi/imsgchannel.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cxmlenv2objstreamer.h"
#include "support/threadrunner.h"
#include "ufyi/cmsgufysetmaxtraversingrangemm.h"
#include "ufyi/cmsgufysetworkfeedmm.h"
#include "ufyi/cmsgufyworkfeedstatechanged.h"

namespace ufyi_tests {

using namespace UFYI;

namespace {

// Writes the object through the streamer into a string. The flush comes before the string is
// returned, and the inner block destroys streamer and writer while the string they write to still
// exists.
std::string toXml(SERI::IComplexType& object) {
    std::string out;
    std::vector<SERI::IReference*> references;
    {
        SERI::CStringBufferWriter writer(&out, nullptr, 0);
        SERI::CObj2XMLENVStreamer s(&writer, &references);
        s.streamComplexType(&object);
        s.flush();
    }
    return out;
}

// The counterpart of toXml: the same streamComplexType call fills the object here, because this
// streamer reads. The reader gets a pointer and a length, so the text must live until the call
// ends.
void fromXml(const std::string& text, SERI::IComplexType& object) {
    std::vector<SERI::IReference*> references;
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer s(&reader, &references);
    s.streamComplexType(&object);
}

class UpperFeedMessages : public ::testing::Test {
protected:
    // The range bounds belong to the class, not to a message, so they are reset before and after a
    // test; otherwise the values of one test would show in the next.
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        CMsgUFYSetMaxTraversingRangeMm::resetCurrentForTest();
        axis = threads.thread("SWC", 20);
    }
    void TearDown() override { CMsgUFYSetMaxTraversingRangeMm::resetCurrentForTest(); }
    template <class Sender, class... Args>
    void send(Args... args) {
        // The sender is built and used on the axis thread. The drain afterwards lets the delivery
        // finish, so a test can look at the kept values as soon as send returns.
        threads.runOn(axis, [&] {
            Sender sender;
            sender.send(args...);
        });
        threads.drain();
    }

    msgitest::Threads threads;
    OMThread* axis = nullptr;
};

TEST_F(UpperFeedMessages, BeforeAnyMessageTheKeptValuesAreNullOrZero) {
    // These checks come before the first send, since a delivery replaces the kept values.
    EXPECT_FALSE(CMsgUFYWorkFeedStateChanged::getLastMessage());
    EXPECT_EQ(CMsgUFYWorkFeedStateChanged::getLastWorkFeedMm(), std::nullopt);
    EXPECT_EQ(CMsgUFYSetWorkFeedMm::getCurrentFeedMm(), 0.0f);
    send<CMsgUFYSetWorkFeedMm::CMsgUFYSetWorkFeedMmSender>(1.5f);
    EXPECT_EQ(CMsgUFYSetWorkFeedMm::getCurrentFeedMm(), 1.5f);
    send<CMsgUFYWorkFeedStateChanged::CMsgUFYWorkFeedStateChangedSender>(
        std::optional<int32_t>(30), std::optional<double>(1.5), UFYMapping{-100, 100, -5.0f, 5.0f, 0, 0.0f});
    EXPECT_EQ(CMsgUFYWorkFeedStateChanged::getLastWorkFeedMm(), 1.5);
    // A state without positions streams both as null.
    CMsgUFYWorkFeedStateChanged empty(std::nullopt, std::nullopt, UFYMapping{});
    const std::string text = toXml(empty);
    EXPECT_NE(text.find("<WorkFeedMm v=\"NullableValue\">"), std::string::npos) << text;
    // The search starts at the WorkFeedMm element, so that the null mark of an earlier field
    // cannot satisfy it.
    EXPECT_NE(text.find("<IsNull>1 </IsNull>", text.find("<WorkFeedMm")), std::string::npos) << text;
    EXPECT_EQ(text.find("<Value>"), std::string::npos) << text;
}

TEST_F(UpperFeedMessages, EveryRangeMessageStreamsTheLastDeliveredBounds) {
    send<CMsgUFYSetMaxTraversingRangeMm::CMsgUFYSetMaxTraversingRangeMmSender>(-2.5f, 2.5f, 1.0f);
    float lower = 0.0f;
    float upper = 0.0f;
    CMsgUFYSetMaxTraversingRangeMm::getCurrentBounds(lower, upper);
    EXPECT_EQ(lower, -2.5f);
    EXPECT_EQ(upper, 2.5f);
    // This message is never sent. It is built with -1 and 1 but streams -2.5 and 2.5 as the
    // current bounds, since those come from the class and follow deliveries.
    CMsgUFYSetMaxTraversingRangeMm other(-1.0f, 1.0f, 0.5f);
    const std::string text = toXml(other);
    EXPECT_NE(text.find("<CurrentMaxTraversingRangeMmLowerBound>-2.5"), std::string::npos) << text;
    EXPECT_NE(text.find("<CurrentMaxTraversingRangeMmUpperBound>2.5"), std::string::npos) << text;
    // Reading a message that carries them overwrites the class-wide bounds.
    const std::string tag = "<CurrentMaxTraversingRangeMmLowerBound>";
    const size_t at = text.find(tag) + tag.size();
    // Replaces just the number: the text up to the end of the tag, then -3.0, then the rest from
    // the blank before the closing tag. So \"-2.5 </\" becomes \"-3.0 </\" and the other fields
    // stay.
    const std::string changed = text.substr(0, at) + "-3.0" + text.substr(text.find(" </", at));
    CMsgUFYSetMaxTraversingRangeMm read;
    fromXml("<root>" + changed + "</root>", read);
    CMsgUFYSetMaxTraversingRangeMm::getCurrentBounds(lower, upper);
    // No message was delivered in between, so the new bound can come only from the reading.
    EXPECT_EQ(lower, -3.0f);
}

}  // namespace

}  // namespace ufyi_tests
