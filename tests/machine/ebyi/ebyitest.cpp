// The embroidery messages (byte traces, keep-last holders, creation by name,
// mandatory attributes), the stitch list and the machine-side interfaces.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cmdi/ccalculationfactory.h"
#include "ebyi/cebystitches.h"
#include "ebyi/cmsgebycalibratemodule.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/cmsgebyreceivedata.h"
#include "ebyi/cmsgebysenddata.h"
#include "ebyi/cmsgebystitchdata.h"
#include "ebyi/ebyiregistration.h"
#include "ebyi/iebydesign.h"
#include "ebyi/iebyhoop.h"
#include "ebyi/stopreason.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "support/plainhoop.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "support/textstore.h"

namespace ebyi_tests {

using namespace EBYI;

namespace {

// Keeps the hoop type of each status it receives, in the order of delivery. It is made on the
// thread that is to receive, and the tests reset it on that same thread.
class HoopStatusLog : public CMsgEBYHoopStatus::CMsgEBYHoopStatusReceiver {
public:
    void onMsgEBYHoopStatus(const CMsgEBYHoopStatus& message) override { types.add(message.getHoopType()); }
    msgitest::Log<int32_t> types;
};

// Keeps the payload of each send request, so a test can compare what arrived with what the trace
// printed.
class SendDataLog : public CMsgEBYSendData::CMsgEBYSendDataReceiver {
public:
    void onMsgEBYSendData(const CMsgEBYSendData& message) override { data.add(message.getDataToSend()); }
    msgitest::Log<std::string> data;
};

// Gives each test a sending and a receiving thread. Delivery is started first, so messages sent in
// the test body reach receivers on the other thread.
class EbyiMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        sender_ = threads_.thread("EBY", 13);
        user_ = threads_.thread("UI", 25);
    }

    msgitest::Threads threads_;
    OMThread* sender_ = nullptr;
    OMThread* user_ = nullptr;
};

// Returns the bytes 0, 1, 2 and so on, count of them. The text starts with a zero byte, so it must
// be handled by its size and not as a C string.
std::string bytes(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text.push_back(static_cast<char>(i));
    return text;
}

// Builds the dump the trace should show for bytes(count): two hex digits and a trailing blank per
// byte, so 2 gives "0x00 0x01 ". The trailing blank is why the expected texts put no blank of
// their own before "ResponseSize".
std::string hexList(std::size_t count) {
    std::string text;
    char hex[8];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(hex, sizeof(hex), "0x%02X ", static_cast<unsigned>(i));
        text += hex;
    }
    return text;
}

}  // namespace

TEST_F(EbyiMessagesTest, SendAndReceiveTracesDumpTheBytes) {
    struct Case {
        std::size_t count;
        std::string expected;
    };
    // The dump stops after 34 bytes. With 33 there is no suffix, while 34 already gets " ...34"
    // although no byte is left out, and 100 prints the same 34 bytes followed by the real total.
    // The two cases at the limit pin down on which side of it the suffix starts.
    const std::vector<Case> cases = {
        {0, "CMsgEBYSendData DataToSend: ResponseSize: 7"},
        {33, "CMsgEBYSendData DataToSend: " + hexList(33) + "ResponseSize: 7"},
        {34, "CMsgEBYSendData DataToSend: " + hexList(34) + " ...34 ResponseSize: 7"},
        {100, "CMsgEBYSendData DataToSend: " + hexList(34) + " ...100 ResponseSize: 7"},
    };
    // The trace sources belong to the static channels and outlive this test, so the thresholds set
    // here are reset at the end.
    CMsgEBYSendData::channel().getTraceSource().setThreshold(4);
    CMsgEBYReceiveData::channel().getTraceSource().setThreshold(4);
    std::unique_ptr<SendDataLog> log;
    threads_.runOn(user_, [&] { log = std::make_unique<SendDataLog>(); });
    for (const Case& c : cases) {
        // A new capture per case keeps the trace of an earlier case from satisfying the check of a
        // later one.
        testsupport::TraceCapture capture;
        threads_.runOn(sender_, [&] {
            CMsgEBYSendData::CMsgEBYSendDataSender sender;
            sender.send(bytes(c.count), 7);
        });
        // Waits until the queued deliveries are done, so that trace and log are complete before
        // they are read.
        threads_.drain();
        EXPECT_TRUE(capture.contains(">>> class EBYI::CMsgEBYSendData::CMsgEBYSendDataSender:  " + c.expected))
            << capture.text();
    }
    // Zero bytes and bytes above 127 pass unchanged; the answer has no response size.
    testsupport::TraceCapture capture;
    // The length is given because the data begins with a zero byte; built from the pointer alone,
    // the string would be empty.
    const std::string answer("\x00\xFF\x80", 3);
    threads_.runOn(sender_, [&] {
        CMsgEBYReceiveData::CMsgEBYReceiveDataSender sender;
        sender.send(answer);
    });
    threads_.drain();
    // The newline right after the last blank shows that nothing follows the bytes, in particular
    // no response size.
    EXPECT_TRUE(capture.contains(" CMsgEBYReceiveData DataReceived: 0x00 0xFF 0x80 \n")) << capture.text();
    // One delivery per case, and the last still has its 100 bytes: the limit of 34 shortens the
    // trace text and not the message.
    EXPECT_EQ(log->data.values().size(), cases.size());
    EXPECT_EQ(log->data.values().back().size(), 100u);
    CMsgEBYSendData::channel().getTraceSource().resetThreshold();
    CMsgEBYReceiveData::channel().getTraceSource().resetThreshold();
    threads_.runOn(user_, [&] { log.reset(); });
}

TEST_F(EbyiMessagesTest, KeepLastHoldsTheNewestDeliveredMessage) {
    // The holder is static, so this needs a process in which no hoop status has been delivered
    // before.
    EXPECT_TRUE(CMsgEBYHoopStatus::getLastMessage().isNull());
    std::unique_ptr<HoopStatusLog> log;
    threads_.runOn(user_, [&] {
        log = std::make_unique<HoopStatusLog>();
        log->attachToChannel(&CMsgEBYHoopStatus::channel());  // a second attach stays one
    });
    MMU::CRcPtr<CMsgEBYHoopStatus> first;
    threads_.runOn(sender_, [&] {
        CMsgEBYHoopStatus::CMsgEBYHoopStatusSender sender;
        sender.send(4, 1, 10, 20, true, false);
        // Taken between the two sends and on the sending thread, so it can only be the first
        // message. It also shows that the holder is filled by the time send returns, without
        // waiting for the receiver's thread.
        first = CMsgEBYHoopStatus::getLastMessage();
        sender.send(9, 2, 30, 40, false, true);
    });
    threads_.drain();
    // A receiver attached twice would log 4, 4, 9, 9.
    EXPECT_EQ(log->types.values(), (std::vector<int32_t>{4, 9}));
    ASSERT_FALSE(first.isNull());
    // The second send replaced what the holder refers to and did not overwrite the first message,
    // which the counted pointer keeps alive with its own values.
    EXPECT_EQ(first->getHoopType(), 4);
    EXPECT_EQ(first->getPosInHoopY(), 20);
    // Still the newest after every receiver has gone.
    threads_.runOn(user_, [&] { log.reset(); });
    // The receiver is gone by now, so the message can come only from the holder's own reference.
    MMU::CRcPtr<CMsgEBYHoopStatus> last = CMsgEBYHoopStatus::getLastMessage();
    ASSERT_FALSE(last.isNull());
    EXPECT_EQ(last->getHoopType(), 9);
    EXPECT_EQ(last->getMovingStatus(), 2);
    EXPECT_TRUE(last->getYSensorIsOk());
}

TEST(EbyiFactoryTest, ClassesAreMadeByNameAndAttributesAreMandatory) {
    // The creators must be registered before the factory can make a class by name. Both factory
    // tests do this themselves, so either can run alone.
    registerCreators();
    const char* const names[] = {"CMsgEBYSetUartDeviceBaudrate",
                                 "CMsgEBYSendData",
                                 "CMsgEBYReceiveData",
                                 "CMsgEBYMoveHoopToPosition",
                                 "CMsgEBYEmbroideryTimes",
                                 "CMsgEBYCalibrateModule",
                                 "CMsgEBYMoveToDefinedPosition",
                                 "CMsgEBYStitchingStatus",
                                 "CMsgEBYStitchingStopped",
                                 "CMsgEBYRunningIsAllowed",
                                 "CMsgEBYMoveHoopToPositionAndSetStitchIndex",
                                 "CMsgEBYDetectHoop",
                                 "CMsgEBYHoopPosition",
                                 "CMsgEBYIncreaseThreadTensionOnEbyStart",
                                 "CMsgEBYWriteStitchIndexToEeprom",
                                 "CMsgEBYTraceBufferElement",
                                 "CMsgEBYStitchData",
                                 "CMsgEBYTriggerThreadTensionStrategy",
                                 "CMsgEBYStitchingStarted",
                                 "CMsgEBYModuleSensorsActiveState",
                                 "CMsgEBYHoopStatus",
                                 "CMsgEBYErrorCode"};
    for (const char* name : names) {
        // The caller owns what the factory returns, hence the unique_ptr.
        std::unique_ptr<SERI::IComplexType> made(MSGI::IMsgFactory::instance().create(name));
        // Stops at the first unknown name, because the next line uses the pointer.
        ASSERT_NE(made, nullptr) << name;
        EXPECT_STREQ(made->getClassName(), name);
    }
    CMsgEBYCalibrateModule calibrate;
    // A calibrate message built without values writes no "PositionX" element at all, rather than
    // one with a default.
    EXPECT_EQ(testsupport::toXmlEnv(calibrate).find("<PositionX>"), std::string::npos);

    CMsgEBYHoopStatus status(4, 1, 10, 20, true, false);
    const std::string xml = testsupport::toXmlEnv(status);
    CMsgEBYHoopStatus back;
    // The round trip goes into a default-built object, so the values checked below come from the
    // text.
    ASSERT_EQ(testsupport::fromXmlEnv(xml, back), SERI::IStreamer::eGood) << xml;
    EXPECT_EQ(back.getPosInHoopY(), 20);
    EXPECT_TRUE(back.getXSensorIsOk());
    const std::size_t at = xml.find("<YSensorIsOk>");
    ASSERT_NE(at, std::string::npos);
    CMsgEBYHoopStatus lacking;
    // Cuts out the whole element, from its opening tag to the end of its closing tag, which is 14
    // characters long. What remains is still well-formed, so the read fails because of the lacking
    // attribute and not because of broken XML.
    EXPECT_NE(testsupport::fromXmlEnv(xml.substr(0, at) + xml.substr(xml.find("</YSensorIsOk>") + 14), lacking),
              SERI::IStreamer::eGood);
}

TEST(EbyiFactoryTest, ScriptsReadTheStopReasonsByName) {
    registerCreators();
    // Keeps the loop below from passing without having checked anything.
    ASSERT_GT(std::size(kStopReasonNames), 0U);
    for (const CStopReasonName& reason : kStopReasonNames) {
        // Starts at -1 so that a lookup which reports success but writes nothing is noticed.
        double value = -1;
        EXPECT_TRUE(CMDI::getOperandValue(nullptr, reason.name, value)) << reason.name;
        EXPECT_EQ(value, reason.value) << reason.name;
    }
    double value = -1;
    // The loop compares the script value with the table. This check ties one name to its
    // enumerator as well.
    ASSERT_TRUE(CMDI::getOperandValue(nullptr, "StopReason.OutOfHoop", value));
    EXPECT_EQ(value, eOutOfHoop);
}

namespace {

// Fills a list as the embroidery screen does: stops and ends close layers.
MMU::CRcPtr<CEbyStitches> design(const std::vector<uint8_t>& codes) {
    // The constructor is told how many stitches will follow; 0 gives the empty list used further
    // down.
    MMU::CRcPtr<CEbyStitches> list(new CEbyStitches(static_cast<uint32_t>(codes.size())));
    CEbyStitches::CLayer layer;
    // Counts the layers closed so far, which is also the number of the layer now being filled.
    int32_t closed = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        list->addStitch(CEbyStitches::CStitch(1, -1, codes[i], closed));
        // The stitch was added before this test, so a closing stitch belongs to the layer it
        // closes. Codes 0, 2, 0, 3 give the layers 0, 0, 1, 1. Stitches after the last closing
        // code would have no layer entry.
        if (codes[i] == 2 || codes[i] == 3) {
            layer.lastStitch = static_cast<int32_t>(i);
            list->addLayer(layer);
            // The same object is reused for the next layer, which starts right behind the closing
            // stitch. The first layer relies on a new CLayer starting at stitch 0.
            layer.firstStitch = static_cast<int32_t>(i) + 1;
            ++closed;
        }
    }
    return list;
}

// Stitch codes and what the list should make of them: first and last stitch per layer, both
// inclusive, and one layer index per stitch.
struct LayerCase {
    std::vector<uint8_t> codes;
    std::vector<std::pair<int32_t, int32_t>> layers;
    std::vector<uint32_t> stitchLayers;
};

}  // namespace

TEST(EbyStitchesTest, LayersFollowTheClosingStitches) {
    const std::vector<LayerCase> cases = {
        {{0, 0, 2}, {{0, 2}}, {0, 0, 0}},
        {{0, 2, 0, 3}, {{0, 1}, {2, 3}}, {0, 0, 1, 1}},
    };
    for (const LayerCase& c : cases) {
        MMU::CRcPtr<CEbyStitches> list = design(c.codes);
        // Must hold before the loops run: a layer index beyond the list is fatal, and the expected
        // values would be read out of range.
        ASSERT_EQ(list->getLayerCount(), c.layers.size());
        for (uint32_t i = 0; i < list->getLayerCount(); ++i) {
            EXPECT_EQ(list->getLayer(i).firstStitch, c.layers[i].first);
            EXPECT_EQ(list->getLayer(i).lastStitch, c.layers[i].second);
        }
        for (uint32_t i = 0; i < list->getStitchCount(); ++i) {
            EXPECT_EQ(list->getLayerIndexOfStitch(i), c.stitchLayers[i]) << i;
        }
    }
}

TEST(EbyStitchesTest, LayerIndexSaturatesAndIsFoundFromLayer255) {
    MMU::CRcPtr<CEbyStitches> list(new CEbyStitches(300));
    CEbyStitches::CLayer layer;
    // Makes 300 layers of one stitch each, so stitch number and layer number are the same and a
    // wrong answer is easy to see.
    for (int32_t i = 0; i < 300; ++i) {
        list->addStitch(CEbyStitches::CStitch(0, 0, 2, i));
        layer.firstStitch = layer.lastStitch = i;
        list->addLayer(layer);
    }
    // The layer kept in the stitch stops at 255, so it cannot tell layer 255 from layer 299. The
    // list still answers 299, which it has to find from its layers; for stitch 254 the stored
    // number is exact.
    EXPECT_EQ(list->getStitch(299).getLayer(), 255);
    EXPECT_EQ(list->getLayerIndexOfStitch(299), 299u);
    EXPECT_EQ(list->getLayerIndexOfStitch(254), 254u);
}

TEST(EbyStitchesTest, IndexBeyondTheListTakesTheLastStitch) {
    MMU::CRcPtr<CEbyStitches> list = design({0, 0, 3});
    testsupport::TraceCapture capture;
    // Index 3 is the first one beyond three stitches, and the answer is stitch 2 with code 3.
    EXPECT_EQ(list->getStitch(3).getFunctionCode(), 3);
    EXPECT_EQ(capture.count("CStitch::getStitch(): index 3 exceeds stitch-count of 3. Taking last stitch."), 1);

    // An empty list answers a zero stitch with the end code, traced the same way.
    MMU::CRcPtr<CEbyStitches> empty(new CEbyStitches(0));
    const CEbyStitches::CStitch stitch = empty->getStitch(0);
    EXPECT_EQ(stitch.getX(), 0);
    EXPECT_EQ(stitch.getFunctionCode(), CEbyStitches::kEndOfData);
    // Without a stitch or a layer the layer index is 0, whatever index is asked for here.
    EXPECT_EQ(empty->getLayerIndexOfStitch(5), 0u);
    EXPECT_TRUE(capture.contains("index 0 exceeds stitch-count of 0"));
}

TEST(EbyStitchesDeathTest, LayerBeyondTheListIsFatal) {
    MMU::CRcPtr<CEbyStitches> list = design({0, 2});
    // Layer 0 is the one layer, so 1 is the first invalid index. Unlike a stitch index, it is not
    // clamped. The statement runs in a child process, so this one goes on.
    EXPECT_DEATH(list->getLayer(1), "Assertion failed");
}

TEST(EbyStitchesTest, MessageSharesTheList) {
    MMU::CRcPtr<CEbyStitches> list = design({0, 3});
    {
        // The message lives in an inner scope, so that the last check runs after it and its copy
        // of the pointer are gone.
        CMsgEBYStitchData message(list);
        MMU::CRcPtr<CEbyStitches> copy = message.getStitches();
        // Equal addresses show that the stitches themselves are not copied; a change through one
        // pointer is seen through the other.
        EXPECT_EQ(copy.get(), list.get());
        EXPECT_EQ(copy->getStitchCount(), 2u);
    }
    EXPECT_EQ(list->getStitchCount(), 2u);
}

TEST(EbyHoopDeathTest, OneHoopIsPublished) {
    testsupport::PlainHoop hoop;
    EXPECT_EQ(hoop.getDefinedPosition6X(), 0);
    EXPECT_EQ(hoop.getDefinedPosition6Y(), 0);
    // Runs in a child process, so no hoop is published here yet and the next line can set the
    // first one.
    EXPECT_DEATH(IEbyHoop::setInstance(nullptr), "Assertion failed");
    IEbyHoop::setInstance(&hoop);
    EXPECT_EQ(IEbyHoop::getInstance(), &hoop);
    testsupport::PlainHoop second;
    // A second hoop is refused while the first is still published, even though it is a valid
    // object.
    EXPECT_DEATH(IEbyHoop::setInstance(&second), "Assertion failed");
    // The hoop is a local object. Without this the static pointer would outlive it and disturb
    // later users.
    IEbyHoop::clearInstanceForTest();
    // The design's setter stores what it is given, null included.
    IEbyDesign::setInstance(nullptr);
    EXPECT_EQ(IEbyDesign::getInstance(), nullptr);
}

}  // namespace ebyi_tests
