#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "mrp/cmessagerecorder.h"
#include "mrp/cmessagerecordplayermgr.h"
#include "mrp/mrptrace.h"
#include "mrpi/cmsgmrpplay.h"
#include "mrpi/cmsgmrprecordstart.h"
#include "mrpi/cmsgmrprecordstop.h"
#include "msgi/imsgchannel.h"
#include "pdci/cmsgpdcpointingstatechanged.h"
#include "pfei/cmsgpfechangeitemvalue.h"
#include "pfei/cmsgpfeitemvaluechanged.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace mrp_tests {

using namespace MRP;
using msgitest::Threads;

namespace {

std::atomic<int64_t> gNowUs{0};
int64_t manualClock() { return gNowUs.load(); }

class RecorderTest : public testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        std::filesystem::create_directories(dir_.path() + "/AppData");
        previous_ = std::filesystem::current_path();
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/tqx"));
        folder_ = static_cast<FSAWin32::CFileAccessFactory*>(FSAI::IAbstractFactory::getInstance())->workingFolder();
        recorderThread_ = threads_.thread("MRP", 29);
        senderThread_ = threads_.thread("Sender");
        threads_.runOn(recorderThread_, [&] { recorder_ = std::make_unique<CMessageRecorder>(&manualClock); });
        threads_.runOn(senderThread_, [&] {
            start_ = std::make_unique<MRPI::CMsgMRPRecordStart::CMsgMRPRecordStartSender>();
            stop_ = std::make_unique<MRPI::CMsgMRPRecordStop::CMsgMRPRecordStopSender>();
            pointer_ = std::make_unique<PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender>();
        });
    }
    void TearDown() override {
        threads_.runOn(recorderThread_, [&] { recorder_.reset(); });
        threads_.runOn(senderThread_, [&] {
            start_.reset();
            stop_.reset();
            pointer_.reset();
        });
        threads_.drain();
        // The last move stays pending (one pool block) until the next move: given back here.
        PDCI::CMsgPDCPointingStateChanged::resetForTest();
        FSAI::IAbstractFactory::deleteInstance();
        std::filesystem::current_path(previous_);
    }
    void onSender(testsupport::FunctionRef fn) {
        threads_.runOn(senderThread_, fn);
        threads_.drain();
    }
    void startRecording(const std::string& name) {
        onSender([&] { start_->send(name); });
    }
    void stopRecording() {
        onSender([&] { stop_->send(); });
    }
    // Moves the clock and the framework on by ms.
    void pass(int64_t ms) {
        gNowUs += ms * 1000;
        threads_.advance(static_cast<uint32_t>(ms / 10));
    }
    void point(int32_t action, int32_t x, int32_t y) {
        onSender([&] { pointer_->send(action, 1, x, y); });
    }
    std::string read(const std::string& name) {
        FILE* f = std::fopen((folder_ + "/" + name).c_str(), "rb");
        if (f == nullptr) return "(none)";
        std::string text;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
        return text;
    }

    testsupport::TempDir dir_;
    std::filesystem::path previous_;
    std::string folder_;
    Threads threads_;
    OMThread* recorderThread_ = nullptr;
    OMThread* senderThread_ = nullptr;
    std::unique_ptr<CMessageRecorder> recorder_;
    std::unique_ptr<MRPI::CMsgMRPRecordStart::CMsgMRPRecordStartSender> start_;
    std::unique_ptr<MRPI::CMsgMRPRecordStop::CMsgMRPRecordStopSender> stop_;
    std::unique_ptr<PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender> pointer_;
};

// The XML environment format of a recording entry.
const char* const kEntry =
    "<RecordedMessage ID=\"1\" VERSION=\"0\">\r\n"
    "<Delay>%u </Delay>\r\n"
    "<Message v=\"CMsgPDCPointingStateChanged\">\r\n"
    "<Action>%d </Action>\r\n"
    "<Button>1 </Button>\r\n"
    "<PositionX>%d </PositionX>\r\n"
    "<PositionY>%d </PositionY>\r\n"
    "</Message>\r\n"
    "</RecordedMessage>\r\n";

std::string entry(unsigned delay, int action, int x, int y) {
    char text[512];
    std::snprintf(text, sizeof text, kEntry, delay, action, x, y);
    return text;
}

}  // namespace

TEST_F(RecorderTest, RecordsThreePointerMessagesWithTheirDelays) {
    point(1, 5, 5);  // not recording: leaves no trace
    startRecording("rec.txt");
    ASSERT_TRUE(recorder_->isRecording());
    pass(250);
    point(1, 10, 20);
    pass(100);
    point(2, 11, 21);
    pass(100);
    point(0, 12, 22);
    stopRecording();
    EXPECT_FALSE(recorder_->isRecording());
    const std::string text = read("rec.txt");
    // The text object format: class name, id, version, then the fields.
    EXPECT_NE(std::string::npos, text.find("RecordedMessage")) << text;
    std::size_t entries = 0;
    for (std::size_t at = text.find("RecordedMessage"); at != std::string::npos;
         at = text.find("RecordedMessage", at + 1)) {
        ++entries;
    }
    EXPECT_EQ(3u, entries) << text;

    // The XML environment format, checked in full.
    startRecording("rec.xml");
    pass(30);
    point(1, 1, 2);
    pass(100);
    point(2, 3, 4);
    pass(120);
    point(0, 5, 6);
    stopRecording();
    EXPECT_EQ("<root>\r\n" + entry(30, 1, 1, 2) + entry(100, 2, 3, 4) + entry(120, 0, 5, 6) + "</root>\r\n",
              read("rec.xml"));
}

TEST_F(RecorderTest, ItemMessagesOfItsIdsAreTakenAndLeftOutOfTheRecording) {
    threads_.runOn(recorderThread_, [&] {
        recorder_->PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver::subscribe("Speed");
        recorder_->PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver::subscribe("Speed");
    });
    startRecording("items.xml");
    point(1, 1, 2);
    bool announced = false, requested = false, other = true;
    onSender([&] {
        announced = PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender().send("Speed", 3.0);
        requested = PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender().send("Speed", 4.0);
        other = PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender().send("Other", 5.0);
    });
    EXPECT_TRUE(announced);
    EXPECT_TRUE(requested);
    EXPECT_FALSE(other);
    point(2, 3, 4);
    stopRecording();
    EXPECT_EQ("<root>\r\n" + entry(0, 1, 1, 2) + entry(0, 2, 3, 4) + "</root>\r\n", read("items.xml"));
}

TEST_F(RecorderTest, OwnFilesAndPathsOutsideAreRefused) {
    for (const char* name : {"EEPROM", "eeprom", "ThreadOwnerData.xml", "V:\\ThreadOwnerData.xml", "ClassCatalog.oba",
                             "startupscripts.zip", "../outside.xml", "sub/../../x.xml", "/tmp/abs.xml", ""}) {
        EXPECT_FALSE(CMessageRecorder::isAllowedName(name)) << name;
    }
    for (const char* name : {"rec.xml", "sub/rec.txt", "pointer.bin", "V:\\rec.xml"}) {
        EXPECT_TRUE(CMessageRecorder::isAllowedName(name)) << name;
    }
    std::FILE* f = std::fopen((folder_ + "/ThreadOwnerData.xml").c_str(), "wb");
    std::fputs("keep", f);
    std::fclose(f);
    const std::string text = testsupport::captureTrace([&] { startRecording("ThreadOwnerData.xml"); });
    EXPECT_NE(std::string::npos, text.find("MRP/Error/Default> Recording refused")) << text;
    EXPECT_FALSE(recorder_->isRecording());
    EXPECT_EQ("keep", read("ThreadOwnerData.xml"));
    EXPECT_FALSE(CMessageRecorder::isAllowedName("ThreadOwnerData.xml"));
    // An existing XML file of the working folder is the program's too.
    f = std::fopen((folder_ + "/MAC1.xml").c_str(), "wb");
    std::fclose(f);
    EXPECT_FALSE(CMessageRecorder::isAllowedName("MAC1.xml"));
}

TEST_F(RecorderTest, AFileThatCannotBeCreatedStartsNoRecording) {
    const std::string text = testsupport::captureTrace([&] { startRecording("missing/folder/rec.xml"); });
    EXPECT_NE(std::string::npos, text.find("MRP/Error/Default> Recording not started")) << text;
    EXPECT_FALSE(recorder_->isRecording());
    point(1, 1, 1);  // nothing to write to: ignored
}

TEST_F(RecorderTest, StartAndStopOutOfTurnAreIgnored) {
    const std::string stop = testsupport::captureTrace([&] { stopRecording(); });
    EXPECT_NE(std::string::npos, stop.find("MRP/Warning/Default> Record stop ignored")) << stop;
    startRecording("first.xml");
    const std::string again = testsupport::captureTrace([&] { startRecording("second.xml"); });
    EXPECT_NE(std::string::npos, again.find("MRP/Warning/Default> Record start ignored")) << again;
    point(1, 7, 8);
    stopRecording();
    EXPECT_EQ("(none)", read("second.xml"));
    EXPECT_NE(std::string::npos, read("first.xml").find("<PositionX>7 </PositionX>"));
}

TEST_F(RecorderTest, PlayReachesNobody) {
    bool delivered = true;
    onSender([&] {
        MRPI::CMsgMRPPlay::CMsgMRPPlaySender play;
        play.send(new MRPI::CMsgMRPPlay("rec.xml"), nullptr, &delivered);
    });
    EXPECT_FALSE(delivered);
}

TEST(RecordPlayerMGR, TerminateCompletesTheRecordingAndDetaches) {
    MSGI::IMsgChannel::startDelivery();
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/AppData");
    const std::filesystem::path previous = std::filesystem::current_path();
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir.path() + "/tqx"));
    const std::string folder =
        static_cast<FSAWin32::CFileAccessFactory*>(FSAI::IAbstractFactory::getInstance())->workingFolder();
    {
        Threads threads;
        auto manager = std::make_unique<CMessageRecordPlayerMGR>();
        EXPECT_STREQ("MRP", manager->getName());
        EXPECT_EQ(15u, manager->getDefaultPriority());
        manager->registerWithThreadManager();
        threads.runOn(manager->getThread(), [&] { manager->doCreateSubSystem(); });
        ASSERT_NE(nullptr, manager->getRecorder());
        const uint32_t receivers = PDCI::CMsgPDCPointingStateChanged::getReceiverCount();
        const uint32_t itemReceivers = PFEI::CMsgPFEItemValueChanged::getReceiverCount();
        const uint32_t requestReceivers = PFEI::CMsgPFEChangeItemValue::getReceiverCount();
        OMThread* sender = threads.thread("Sender");
        threads.runOn(sender, [] { MRPI::CMsgMRPRecordStart::CMsgMRPRecordStartSender().send("open.xml"); });
        threads.drain();
        EXPECT_TRUE(manager->getRecorder()->isRecording());
        manager->doTerminate();
        EXPECT_FALSE(manager->getRecorder()->isRecording());
        EXPECT_EQ(receivers - 1, PDCI::CMsgPDCPointingStateChanged::getReceiverCount());
        EXPECT_EQ(itemReceivers - 1, PFEI::CMsgPFEItemValueChanged::getReceiverCount());
        EXPECT_EQ(requestReceivers - 1, PFEI::CMsgPFEChangeItemValue::getReceiverCount());
        threads.drain();
        manager.reset();
    }
    FILE* f = std::fopen((folder + "/open.xml").c_str(), "rb");
    ASSERT_NE(nullptr, f);
    char text[64] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    EXPECT_EQ("<root>\r\n</root>\r\n", std::string(text, n));
    FSAI::IAbstractFactory::deleteInstance();
    std::filesystem::current_path(previous);
}

}  // namespace mrp_tests
