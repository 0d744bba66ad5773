// The service information procedure on a scripted line: the order of its
// requests with the pause before the numbers, and its end at a failure.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "asl/cdqpversions.h"
#include "asl/cgetchassisnumber.h"
#include "asl/cgetproductiondate.h"
#include "asl/cgetserialnumber.h"
#include "asl/cgetserviceinfo.h"
#include "asl/cgetversion.h"
#include "footfixture.h"
#include "pari/cmsgparparameterchanged.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace asl_tests {

// The ids of the identity parameters in the order they are announced.
class IdentityListener : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // The loop counts from the serial number's id up to the hardware revision's, so it relies on
    // the identity ids being numbered without a gap between these two.
    IdentityListener() {
        for (int32_t id = CDqpVersions::DQP_SERIALNUMBER; id <= CDqpVersions::DQP_HARDWAREREVISION; ++id) {
            subscribe(id, true);
        }
    }
    // Only the key is kept: the test compares the order of announcements here and reads the values
    // through published().
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& m) override { ids.add(m.getKey()); }
    msgitest::Log<int32_t> ids;
};

class ServiceInfoTest : public FootTest {
protected:
    // The procedure comes after the scripted line because its constructor takes the reader and the
    // writer. Its four identity commands are handed over on asl_, the thread it works on.
    void SetUp() override {
        FootTest::SetUp();
        scriptedLine();
        info_ = procedure<CGetServiceInfo>([&] { return new CGetServiceInfo(reader_.get(), writer_.get(), asl_); });
        auto* chassis = identity<CGetChassisNumber>();
        auto* date = identity<CGetProductionDate>();
        auto* serial = identity<CGetSerialNumber>();
        auto* version = identity<CGetVersion>();
        threads_.runOn(asl_, [&] {
            info_->setGetChassisNumber(chassis);
            info_->setGetProductionDate(date);
            info_->setGetSerialNumber(serial);
            info_->setGetVersion(version);
        });
    }
    CGetServiceInfo* info_ = nullptr;
};

TEST_F(ServiceInfoTest, ReadsVersionsThenAfterAPauseTheNumbers) {
    OMThread* listening = threads_.thread("PAR", 25);
    std::unique_ptr<IdentityListener> listener;
    // The listener is made on its own thread and has to be destroyed there too, before the test
    // ends.
    threads_.runOn(listening, [&] { listener = std::make_unique<IdentityListener>(); });
    traceInfo();
    testsupport::TraceCapture trace;
    // Each answer repeats the letter of its request, and the rest is the value: "C06333355" is
    // published as "06333355".
    scripted_.answers = {"B0027", "E0033", "H0030", "C06333355", "N3333335566", "D06122006"};
    // The numbers wait for the 50 ms pause.
    EXPECT_TRUE(run({info_}).empty());
    EXPECT_EQ(scripted_.written, (std::vector<std::string>{"B", "E", "H"}));
    EXPECT_EQ(info_->getState(), CGetServiceInfo::pause);
    // Five ticks of 10 ms are just the 50 ms pause, after which the three numbers are read in one
    // go.
    EXPECT_EQ(run({}, 5), (Lines{"done"}));
    EXPECT_EQ(scripted_.written, (std::vector<std::string>{"B", "E", "H", "C", "N", "D"}));
    EXPECT_EQ(info_->getState(), CGetServiceInfo::idle);
    CDqpVersions* v = versions_.get();
    EXPECT_EQ(v->getBootloaderVersion() + v->getApplicationVersion() + v->getHardwareRevision(), "002700330030");
    EXPECT_EQ(published(CDqpVersions::DQP_CHASSISNUMBER), "06333355");
    EXPECT_EQ(published(CDqpVersions::DQP_SERIALNUMBER), "3333335566");
    EXPECT_EQ(published(CDqpVersions::DQP_PRODUCTIONDATE), "06122006");
    threads_.drain();
    // The announcements follow the order of the requests B, E, H, C, N, D, not the order of the
    // ids.
    EXPECT_EQ(listener->ids.values(),
              (std::vector<int32_t>{CDqpVersions::DQP_BOOTLOADERVERSION, CDqpVersions::DQP_APPLICATIONVERSION,
                                    CDqpVersions::DQP_HARDWAREREVISION, CDqpVersions::DQP_CHASSISNUMBER,
                                    CDqpVersions::DQP_SERIALNUMBER, CDqpVersions::DQP_PRODUCTIONDATE}));
    threads_.runOn(listening, [&] { listener.reset(); });
    const std::string& text = trace.text();
    size_t at = 0;
    for (const char* step : {"gettingBootloaderVersion", "gettingVersions", "gettingApplicationVersion",
                             "gettingHardwareVersion", "gettingNumbers", "gettingChassisNumber", "gettingSerialNumber",
                             "gettingProductionDate", "sendCommandDone", "versionsIdle"}) {
        // Each search starts at the previous hit, so a state that is traced too early is not
        // found. The assertion ends the test at the first gap, since a search from npos could find
        // nothing more.
        at = text.find(step, at);
        ASSERT_NE(at, std::string::npos) << step;
    }
}

TEST_F(ServiceInfoTest, AFailureEndsTheRunAndTheNextRunStartsAfresh) {
    // The hardware version times out three times: no number is asked.
    scripted_.answers = {"B0027", "E0033", "", "", ""};
    testsupport::TraceCapture trace;
    // The 40 ticks leave time for all three timeouts to run out; the run reports its failure only
    // after the last one.
    EXPECT_EQ(run({info_}, 40), (Lines{"failed"}));
    EXPECT_EQ(scripted_.written, (std::vector<std::string>{"B", "E", "H", "H", "H"}));
    EXPECT_EQ(info_->getState(), CGetServiceInfo::sendingCommandFailed);
    EXPECT_TRUE(trace.contains("DQP-Command execution command CGetServiceInfo failed."));
    // What was read before the failure stays published, while the chassis number was never asked
    // and still reads "none".
    EXPECT_EQ(published(CDqpVersions::DQP_APPLICATIONVERSION), "0033");
    EXPECT_EQ(published(CDqpVersions::DQP_CHASSISNUMBER), "none");
    // A wrong boot-loader answer fails before the statechart leaves its idle state.
    scripted_.written.clear();
    // A wrong letter uses up a try just as a timeout does, so three answers are needed to make the
    // command fail.
    scripted_.answers = {"X0027", "X0027", "X0027"};
    EXPECT_EQ(run({info_}), (Lines{"failed"}));
    EXPECT_EQ(scripted_.written.size(), 3u);
    // The next run succeeds.
    scripted_.answers = {"B0027", "E0033", "H0030", "C06333355", "N3333335566", "D06122006"};
    // This run starts after two failures and still goes through all six requests, again with five
    // ticks for the pause.
    EXPECT_EQ(run({info_}, 5), (Lines{"done"}));
    EXPECT_EQ(info_->getState(), CGetServiceInfo::idle);
}

TEST_F(ServiceInfoTest, APrepareTerminateInTheMiddleEndsIt) {
    scripted_.answers = {"B0027", "E0033", "H0030", "C06333355"};
    // The run now rests in its pause, with the chassis answer still unused.
    EXPECT_TRUE(run({info_}).empty());
    threads_.runOn(asl_, [&] { info_->prepareTerminate(token()); });
    // The five ticks would have ended the pause. Neither "done" nor "failed" is reported, so the
    // requester hears nothing of a terminated run.
    EXPECT_EQ(run({}, 5), Lines{});
    EXPECT_EQ(info_->getState(), CGetServiceInfo::terminationPrepared);
}

}  // namespace asl_tests
