// The stitch-regulator foot's line and commands: the commands against the
// emulated foot of the authored machine, and the runner's queue, retries,
// time-outs and line errors on a scripted line.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "asl/aslevents.h"
#include "asl/ccommand.h"
#include "asl/ccommandrunner.h"
#include "asl/cdqpreader.h"
#include "asl/cdqpversions.h"
#include "asl/cdqpwriter.h"
#include "asl/cfillbuffer.h"
#include "asl/cgetchassisnumber.h"
#include "asl/cgetled.h"
#include "asl/cgetmode.h"
#include "asl/cgetpagesize.h"
#include "asl/cgetproductiondate.h"
#include "asl/cgetresolutionx.h"
#include "asl/cgetresolutiony.h"
#include "asl/cgetserialnumber.h"
#include "asl/cgetsurfacequality.h"
#include "asl/cgetversion.h"
#include "asl/cgetxydata.h"
#include "asl/cpagewrite.h"
#include "asl/creadprogrammmemory.h"
#include "asl/csetaddress.h"
#include "asl/csetled.h"
#include "asl/cstartapplication.h"
#include "asl/cstartbootloadermode.h"
#include "asl/cstartmeasurement.h"
#include "asl/cstopmeasurement.h"
#include "asl/cuartdevicecb.h"
#include "asl/idqpfootcb.h"
#include "iopi/iiopointmgr.h"
#include "iopi/istreamreader.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pfe/cdqpoutputpoint.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/cinputexpression.h"
#include "support/messagechannels.h"
#include "support/poolcheck.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"

namespace asl_tests {

using namespace ASL;
using Lines = std::vector<std::string>;

namespace {

struct Outcome : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

// Logs every report it gets.
class Requester : public IDQPFootCB {
public:
    void onCommandDone() override { add("done"); }
    void onCommandFailed() override { add("failed"); }
    void onCommandTimeout() override { add("timeout"); }
    void onLedIsOn(bool on) override { add(on ? "led on" : "led off"); }
    void onModeIs(char mode) override { add(std::string("mode ") + mode); }
    void onPageSizeIs(uint8_t words) override { add("page size " + std::to_string(words)); }
    void onResolutionIs(float resolution) override { add("resolution " + std::to_string(resolution)); }
    void onXYDataIs(int32_t x, int32_t y) override { add("xy " + std::to_string(x) + "," + std::to_string(y)); }
    Lines take() {
        std::lock_guard<std::mutex> guard(mutex_);
        Lines lines;
        lines.swap(lines_);
        return lines;
    }

private:
    void add(const std::string& line) {
        std::lock_guard<std::mutex> guard(mutex_);
        lines_.push_back(line);
    }
    std::mutex mutex_;
    Lines lines_;
};

// A line whose answers the test scripts: each write takes the next answer
// (none: silence), and the answer fills the pending read or waits for one.
class ScriptedLine : public IOPI::IUartDevice, public IOPI::IStreamReader, public IOPI::IStreamWriter {
public:
    bool stop() override { return true; }
    bool start() override {
        ++starts;
        std::lock_guard<std::recursive_mutex> guard(mutex_);
        buffered_.clear();
        pending_ = nullptr;
        return true;
    }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 255; }
    uint32_t getRangeMin() override { return 0; }
    IOPI::IStreamReader* getStreamReader() override { return this; }
    IOPI::IStreamWriter* getStreamWriter() override { return this; }
    bool setCB(IOPI::IUartDeviceCB* callback) override {
        callback_ = callback;
        return true;
    }
    bool setSettings(const IOPI::CUartSettings&) override { return true; }
    int32_t getPos() override { return 0; }
    bool isReady() override { return true; }
    int32_t read(char* buffer, uint32_t count) override {
        std::lock_guard<std::recursive_mutex> guard(mutex_);
        pending_ = buffer;
        wanted_ = count;
        fill();
        return 0;
    }
    int32_t write(const char* data, int32_t count) override {
        std::lock_guard<std::recursive_mutex> guard(mutex_);
        written.emplace_back(data, static_cast<size_t>(count));
        if (!answers.empty()) {
            buffered_ += answers.front();
            answers.pop_front();
        }
        callback_->onDataSent();
        fill();
        return count;
    }
    void error(int32_t kind) { callback_->onError(kind); }
    // Bytes that arrive unasked (a late answer).
    void arrive(const std::string& bytes) {
        std::lock_guard<std::recursive_mutex> guard(mutex_);
        buffered_ += bytes;
        fill();
    }

    std::deque<std::string> answers;
    std::vector<std::string> written;
    int starts = 0;

private:
    void fill() {
        if (pending_ == nullptr || buffered_.size() < wanted_) return;
        std::copy(buffered_.begin(), buffered_.begin() + wanted_, pending_);
        buffered_.erase(0, wanted_);
        pending_ = nullptr;
        callback_->onDataReceived();
    }
    std::recursive_mutex mutex_;
    IOPI::IUartDeviceCB* callback_ = nullptr;
    std::string buffered_;
    char* pending_ = nullptr;
    uint32_t wanted_ = 0;
};

// The link as the regulator's controller opens it, on the thread "ASL".
class FootTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        testsupport::resetMessageChannels();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        asl_ = threads_.thread("ASL", 9);
    }
    void TearDown() override {
        threads_.runOn(asl_, [&] {
            runner_->doPrepareTerminate(token());
            stop_->doPrepareTerminate(token());
            reader_->doPrepareTerminate(token());
            writer_->doPrepareTerminate(token());
        });
        threads_.drain();
        EXPECT_EQ(runner_->getState(), CCommandRunner::terminationPrepared);
        EXPECT_EQ(reader_->getState(), CDQPReader::terminationPrepared);
        threads_.runOn(asl_, [&] {
            commands_.clear();
            stop_.reset();
            runner_.reset();
            versions_.reset();
            if (line_ != nullptr) line_->setCB(nullptr);
            callback_.reset();
            reader_.reset();
            writer_.reset();
        });
        if (space_) {
            threads_.runOn(pfe_, [&] { space_.reset(); });
            PFE::CDqpOutputPoint::resetModes();
        }
        threads_.drain();
        testsupport::resetMessageChannels();
        IOPI::IIOPointMGR::deleteInstance();
    }
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)); }

    // The authored machine with the foot attached.
    void emulatedFoot() {
        PFE::CDqpOutputPoint::resetModes();
        pfe_ = threads_.thread("PFE", 15);
        threads_.runOn(pfe_, [&] {
            space_ = std::make_unique<PFE::CExpressionNamespace>();
            space_->loadText(testsupport::authoredText("EmulatedMachine1.xml"), "EmulatedMachine1.xml");
            space_->resolve();
            dynamic_cast<PFE::CInputExpression*>(space_->getExpressions().at("DqpFootConnected_In"))->changeValue(1);
        });
        open();
    }
    void scriptedLine() {
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("uartDqp", &scripted_);
        open();
    }
    void open() {
        threads_.runOn(asl_, [&] {
            writer_ = std::make_unique<CDQPWriter>(asl_);
            reader_ = std::make_unique<CDQPReader>(asl_);
            callback_ = std::make_unique<CUartDeviceCB>(reader_.get(), writer_.get());
            ASSERT_TRUE(writer_->connect());
            ASSERT_TRUE(reader_->connect());
            line_ = writer_->getUartDevice();
            ASSERT_TRUE(line_->initialize());
            ASSERT_TRUE(line_->setCB(callback_.get()));
            ASSERT_TRUE(line_->start());
            ASSERT_TRUE(writer_->isStreamReady() && reader_->isStreamReady());
            runner_ = std::make_unique<CCommandRunner>(asl_);
            stop_ = std::make_unique<CStopMeasurement>(reader_.get(), writer_.get(), asl_);
            versions_ = std::make_unique<CDqpVersions>();
            writer_->start(token());
            reader_->start(token());
            runner_->start(token());
            stop_->start(token());
        });
        threads_.drain();
        ASSERT_EQ(outcome_.failed, 0);
    }
    template <class T, class... Args>
    T* command(Args... args) {
        T* made = nullptr;
        threads_.runOn(asl_, [&] {
            auto owned = std::make_unique<T>(reader_.get(), writer_.get(), args...);
            made = owned.get();
            commands_.push_back(std::move(owned));
        });
        return made;
    }
    // Queues the commands for the requester and lets them run (ticks for the time-outs).
    Lines run(std::initializer_list<CDqpCommand*> commands, uint32_t ticks = 0) {
        threads_.runOn(asl_, [&] {
            for (CDqpCommand* c : commands) runner_->addToCmdList(c, &requester_);
        });
        threads_.drain();
        for (uint32_t i = 0; i < ticks; ++i) {
            threads_.advance(1);
            threads_.drain();
        }
        return requester_.take();
    }

    msgitest::Threads threads_;
    OMThread* asl_ = nullptr;
    OMThread* pfe_ = nullptr;
    Outcome outcome_;
    std::unique_ptr<PFE::CExpressionNamespace> space_;
    ScriptedLine scripted_;
    IOPI::IUartDevice* line_ = nullptr;
    std::unique_ptr<CDQPWriter> writer_;
    std::unique_ptr<CDQPReader> reader_;
    std::unique_ptr<CUartDeviceCB> callback_;
    std::unique_ptr<CCommandRunner> runner_;
    std::unique_ptr<CStopMeasurement> stop_;
    std::unique_ptr<CDqpVersions> versions_;
    std::vector<std::unique_ptr<CDqpCommand>> commands_;
    Requester requester_;
};

}  // namespace

TEST_F(FootTest, TheEmulatedFootTellsItsIdentity) {
    emulatedFoot();
    CDqpVersions* versions = versions_.get();
    auto* mode = command<CGetMode>();
    EXPECT_EQ(run({mode, command<CGetVersion>(versions, 'H'), command<CGetVersion>(versions, 'B'),
                   command<CStartApplication>(), mode, command<CGetVersion>(versions, 'E')}),
              (Lines{"mode p", "done", "done", "done", "mode a", "done"}));
    EXPECT_EQ(versions->getHardwareRevision(), "0030");
    EXPECT_EQ(versions->getBootloaderVersion(), "0027");
    EXPECT_EQ(versions->getApplicationVersion(), "0033");
    EXPECT_EQ(run({command<CGetResolutionX>(versions), command<CGetResolutionY>(versions),
                   command<CGetChassisNumber>(versions), command<CGetProductionDate>(versions),
                   command<CGetSerialNumber>(versions)}),
              (Lines{"resolution 1.000000", "resolution 1.000000", "done", "done", "done"}));
    EXPECT_FLOAT_EQ(versions->getResolutionY(), 1.0f);
    EXPECT_EQ(versions->getChassisNumber(), "06333355");
    EXPECT_EQ(versions->getProductionDate(), "06122006");
    EXPECT_EQ(versions->getSerialNumber(), "3333335566");
    // Published as the parameters of the foot's identity.
    const auto published = [](int32_t id) {
        MMU::CRcPtrConst<PARI::CParameter> p = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
        return !p ? std::string("none") : p->getValue(PARI::CParameter::TEMP, true)->asString();
    };
    EXPECT_EQ(published(CDqpVersions::DQP_HARDWAREREVISION), "0030");
    EXPECT_EQ(published(CDqpVersions::DQP_SERIALNUMBER), "3333335566");
    threads_.runOn(asl_, [&] { versions->reset(); });
    threads_.drain();
    EXPECT_EQ(published(CDqpVersions::DQP_SERIALNUMBER), "");
}

TEST_F(FootTest, TheEmulatedFootSwitchesItsLedAndMeasures) {
    emulatedFoot();
    run({command<CStartApplication>()});
    CSetLed* set = command<CSetLed>();
    CGetLed* get = command<CGetLed>();
    CSetLed::setLed(true);
    EXPECT_EQ(run({set, get}), (Lines{"done", "led on"}));
    CSetLed::setLed(false);
    EXPECT_EQ(run({set, get}), (Lines{"done", "led off"}));
    auto* xy = command<CGetXYData>();
    // The first telegram comes with the foot's next 10 ms frame.
    EXPECT_EQ(run({command<CStartMeasurement>(), stop_->getCommand(), xy, command<CGetSurfaceQuality>(), get}, 3),
              (Lines{"done", "done", "xy 0,0", "led off"}));  // the quality is not reported
    run({xy});
}

TEST_F(FootTest, TheEmulatedBootLoaderTakesAPageAndReadsItBack) {
    emulatedFoot();
    CPageData page;
    page.wordAddress = 0x100;
    for (int i = 0; i < 64; ++i) page.bytes.push_back(static_cast<uint8_t>(0x30 + i));
    auto* fill = command<CFillBuffer>();
    auto* read = command<CReadProgrammMemory>();
    threads_.runOn(asl_, [&] {
        CSetAddress::setAddress(0x100);
        fill->setPage(&page);
        read->setPage(&page);
        read->setByteIndex(0);
    });
    EXPECT_EQ(run({command<CGetPageSize>(), command<CSetAddress>(), fill, command<CPageWrite>(), read}),
              (Lines{"page size 32", "done", "done", "done", "done"}));
    threads_.runOn(asl_, [&] { read->setByteIndex(4); });  // the foot reads on: bytes 2, 3 come next
    EXPECT_EQ(run({read}), (Lines{"failed"}));
    // A page that cannot be sent is refused before anything goes on the line.
    CPageData empty;
    CPageData large;
    large.bytes.assign(258, 0);
    for (CPageData* refused : {&empty, &large}) {
        threads_.runOn(asl_, [&] { fill->setPage(refused); });
        EXPECT_EQ(run({fill}), (Lines{"failed"}));
    }
    CCommand::setCommandByte('e');
    EXPECT_EQ(run({command<CCommand>()}), (Lines{"done"}));
}

TEST_F(FootTest, WrongAnswersAreRetriedTwice) {
    scriptedLine();
    auto* mode = command<CGetMode>();
    scripted_.answers = {"x", "x", "a"};
    testsupport::TraceCapture trace;
    EXPECT_EQ(run({mode}), (Lines{"mode a"}));
    EXPECT_EQ(scripted_.written.size(), 3u);
    auto* led = command<CGetLed>();
    scripted_.answers = {"L\2", "L\2", "L\2", "L\1"};
    EXPECT_EQ(run({led}), (Lines{"failed"}));  // 'L' with 2 is wrong; the third ends the series
    EXPECT_EQ(scripted_.answers.size(), 1u);
    EXPECT_TRUE(trace.contains("DQP-Command execution command CGetLed failed. First character:L"));
}

TEST_F(FootTest, TimeOutsAndWrongAnswersCountApart) {
    scriptedLine();
    auto* led = command<CGetLed>();
    scripted_.answers = {"", "", "Lx", "Lx", std::string("L\1", 2)};
    // Two time-outs of 100 ms, then two wrong answers, then the right one.
    EXPECT_EQ(run({led}, 40), (Lines{"led on"}));
    EXPECT_EQ(scripted_.written.size(), 5u);
    // Three time-outs end the series; the runner goes on with the next command.
    auto* set = command<CSetLed>();
    scripted_.answers = {"", "", "", "\x06"};
    testsupport::TraceCapture trace;
    EXPECT_EQ(run({led, set}, 60), (Lines{"timeout", "done"}));
    EXPECT_TRUE(trace.contains("DQP-Command execution:  Uart Timeout"));
}

TEST_F(FootTest, LineErrorsUseTheReadersBudget) {
    scriptedLine();
    auto* led = command<CGetLed>();
    scripted_.answers = {"", "", "", ""};
    testsupport::TraceCapture trace;
    run({led});
    for (int kind : {1, 9}) {
        threads_.runOn(asl_, [&] { scripted_.error(kind); });
        threads_.drain();
    }
    EXPECT_TRUE(requester_.take().empty());  // two retries
    threads_.runOn(asl_, [&] { scripted_.error(4); });
    threads_.drain();
    EXPECT_EQ(requester_.take(), (Lines{"failed"}));
    EXPECT_TRUE(trace.contains("Error: DQP Serial Interface: IOPI::IUartDeviceCB::eError_Parity!"));
    EXPECT_TRUE(trace.contains("Error: DQP Serial Interface: IOPI::IUartDeviceCB::eError_None!"));
    EXPECT_TRUE(trace.contains("Error: DQP Serial Interface: IOPI::IUartDeviceCB::eError_Break!"));
}

TEST_F(FootTest, TheQueueHoldsSixteenAndCancelsWithoutReports) {
    scriptedLine();
    auto* first = command<CGetLed>();  // 100 ms per attempt
    std::vector<CDqpCommand*> many;
    for (int i = 0; i < 17; ++i) many.push_back(command<CStartBootloaderMode>());
    const auto queue = [&] {
        threads_.runOn(asl_, [&] {
            runner_->addToCmdList(first, &requester_);
            for (CDqpCommand* c : many) runner_->addToCmdList(c, &requester_);
        });
        threads_.drain();
    };
    // Nothing answers: the first command waits while the others queue.
    queue();
    EXPECT_EQ(scripted_.written.size(), 1u);
    threads_.runOn(asl_, [&] { runner_->deleteLastCommands(); });
    threads_.drain();
    EXPECT_EQ(runner_->getState(), CCommandRunner::idle);
    // Its late answer reports nothing.
    threads_.runOn(asl_, [&] { scripted_.arrive(std::string("L\1", 2)); });
    threads_.drain();
    EXPECT_TRUE(requester_.take().empty());
    // The next command runs normally.
    auto* mode = command<CGetMode>();
    scripted_.answers = {"a"};
    EXPECT_EQ(run({mode}, 40), (Lines{"mode a"}));
    // The first times out three times while sixteen wait: the seventeenth was dropped.
    scripted_.written.clear();
    scripted_.answers = {"", "", ""};
    for (int i = 0; i < 17; ++i) scripted_.answers.push_back("\x06");
    queue();
    for (int i = 0; i < 40; ++i) {
        threads_.advance(1);
        threads_.drain();
    }
    const Lines lines = requester_.take();
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines.front(), "timeout");
    EXPECT_EQ(scripted_.written.size(), 3u + 16u);
}

TEST(AslEvents, IdsTypeTestsAndTokens) {
    EXPECT_EQ(evASLStartSewing::kId, 8201);
    EXPECT_EQ(evASLStreamErrorOccurred::kId, 8232);
    EXPECT_EQ(evASLDoStop::kId, 8242);
    evASLDoStop stop;
    EXPECT_TRUE(stop.isTypeOf(8242));
    EXPECT_FALSE(stop.isTypeOf(8241));
    // A token event holds a share of its token until it goes.
    Outcome outcome;
    {
        evASLDoPrepareTerminate empty;
        EXPECT_FALSE(empty.token);
        auto* event = new evASLDoPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
        EXPECT_EQ(outcome.done, 0);
        delete event;
    }
    EXPECT_EQ(outcome.done, 1);
    // The stream completions are reused: not deleted after their dispatch.
    evASLOnStreamReceived received;
    EXPECT_FALSE(received.getDeleteAfterConsume());
    evASLStreamErrorOccurred error(3);
    EXPECT_FALSE(error.getDeleteAfterConsume());
    EXPECT_TRUE(evASLRead(nullptr, 3).getDeleteAfterConsume());
}

}  // namespace asl_tests
