// The manual speed sensor's script commands standing in for the upper shaft
// control and watching the sensor's requests, with the session's context.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/cmdiregistration.h"
#include "msgi/imsgchannel.h"
#include "mssi/ccmdmsscalibrationslider.h"
#include "mssi/ccmdmssget.h"
#include "mssi/ccmdmssgetstatechangetovariable.h"
#include "mssi/ccmdmssresult.h"
#include "mssi/ccmdmsstest.h"
#include "mssi/ccmdmsswait.h"
#include "mssi/cmsgmssresult.h"
#include "mssi/cmsgmssset.h"
#include "support/scriptoutcome.h"
#include "support/threadrunner.h"

namespace mssi_tests {

using MSSI::CMsgMSSResult;
using MSSI::CMsgMSSSet;
using Result = std::tuple<int32_t, int32_t>;

namespace {

// The sensor: sends requests, records the results.
class Sensor : public CMsgMSSSet::CMsgMSSSetSender, public CMsgMSSResult::CMsgMSSResultReceiver {
public:
    void onMsgMSSResult(const CMsgMSSResult& message) override { results.add({message.getId(), message.getState()}); }
    msgitest::Log<Result> results;
};

using Client = testsupport::ScriptOutcome;

class MssiTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            CMDI::registerCreators();
            MSSI::CCmdMSSResult::registerCreator();
            MSSI::CCmdMSSTest::registerCreator();
            MSSI::CCmdMSSGet::registerCreator();
            MSSI::CCmdMSSWait::registerCreator();
            MSSI::CCmdMSSGetStateChangeToVariable::registerCreator();
            MSSI::CCmdMSSCalibrationSlider::registerCreator();
            return true;
        }();
        (void)registered;
        MSGI::IMsgChannel::startDelivery();
        mss_ = threads_.thread("MSS", 13);
        csi_ = threads_.thread("CSI", 19);
        threads_.runOn(mss_, [&] { sensor_ = std::make_unique<Sensor>(); });
        threads_.runOn(csi_, [&] { executer_ = new CMDI::CCmdExecuter(nullptr); });
    }
    void TearDown() override {
        threads_.runOn(csi_, [&] { delete executer_; });
        threads_.runOn(mss_, [&] { sensor_.reset(); });
        threads_.drain();
    }
    uint32_t request(int32_t state, uint32_t value) {
        uint32_t serial = 0;
        threads_.runOn(mss_, [&] { serial = sensor_->send(state, value); });
        threads_.drain();
        return serial;
    }
    // Runs the commands; meanwhile, then ticks until the script ends: 1 success, -1 failure, 0 still running.
    int run(const std::string& commands, const std::function<void()>& meanwhile = nullptr, int ticks = 0) {
        Client client;
        EXPECT_TRUE(
            executer_->loadString("<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>"));
        executer_->run(&client, false);
        threads_.drain();
        if (meanwhile) meanwhile();
        for (int i = 0; i < ticks && client.successes + client.failures == 0; ++i) threads_.advance(1);
        const int outcome = client.successes.load() == 1 ? 1 : client.failures.load() == 1 ? -1 : 0;
        if (outcome == 0) {
            executer_->setSessionVariable("$abort", 1);  // cancels the tree, ends the run
            threads_.drain();
        }
        return outcome;
    }
    static std::string command(const std::string& cls, const std::string& body) {
        return "<Element v=\"" + cls + "\">" + body + "</Element>";
    }

    msgitest::Threads threads_;
    OMThread* mss_ = nullptr;
    OMThread* csi_ = nullptr;
    std::unique_ptr<Sensor> sensor_;
    CMDI::CCmdExecuter* executer_ = nullptr;
};

}  // namespace

TEST_F(MssiTest, ResultAnswersTheLastRequestTheSessionHeard) {
    EXPECT_EQ(run(command("CCmdMSSResult", "<State>7</State>")), 1);
    const uint32_t serial = request(CMsgMSSSet::kStop, 0);
    EXPECT_EQ(run(command("CCmdMSSResult", "<State>0</State>")), 1);
    EXPECT_EQ(sensor_->results.values(), (std::vector<Result>{{0, 7}, {static_cast<int32_t>(serial), 0}}));
}

TEST_F(MssiTest, TestStandsInForOneRequest) {
    // Acknowledged at once, the machine reported stopped 100 ms later.
    uint32_t serial = 0;
    EXPECT_EQ(
        run(
            command("CCmdMSSTest", "<State>1</State><Result>0</Result><TimeoutMs>500</TimeoutMs><WaitMs>100</WaitMs>"),
            [&] {
                serial = request(CMsgMSSSet::kStartPedal, 40);
                EXPECT_EQ(sensor_->results.size(), 1u);
                threads_.advance(9);
                EXPECT_EQ(sensor_->results.size(), 1u);
            },
            5),
        1);
    const auto id = static_cast<int32_t>(serial);
    EXPECT_EQ(sensor_->results.values(), (std::vector<Result>{{id, 1}, {id, 0}}));
}

TEST_F(MssiTest, GetWaitAndStateChangeFollowTheRequests) {
    request(CMsgMSSSet::kStop, 0);
    EXPECT_EQ(run(command("CCmdMSSGet", "<State>0</State><Value>-1</Value><TimeoutMs>0</TimeoutMs>")), 1);
    EXPECT_EQ(run(command("CCmdMSSGet", "<State>1</State><Value>50</Value><TimeoutMs>300</TimeoutMs>"),
                  [&] {
                      request(CMsgMSSSet::kStartPedal, 40);  // another value
                      request(CMsgMSSSet::kStartPedal, 50);
                  }),
              1);

    // In range for the time: succeeds when it ends; a request of another state fails it.
    EXPECT_EQ(run(command("CCmdMSSWait", "<State>1</State><Value>-1</Value><TimeoutMs>500</TimeoutMs>"), nullptr, 60),
              1);
    EXPECT_EQ(run(
                  command("CCmdMSSWait", "<State>1</State><Value>-1</Value><TimeoutMs>500</TimeoutMs>"),
                  [&] { request(CMsgMSSSet::kChange, 70); }, 60),
              -1);
    // Out of range: a stop breaks it.
    EXPECT_EQ(
        run(
            command("CCmdMSSWait", "<State>0</State><Value>-1</Value><InRange>0</InRange><TimeoutMs>500</TimeoutMs>"),
            [&] { request(CMsgMSSSet::kStop, 0); }, 60),
        -1);

    // The next change of state and its serial into session variables; the same state is ignored.
    uint32_t serial = 0;
    EXPECT_EQ(run(command("CCmdMSSGetStateChangeToVariable", "<State>s</State><Id>id</Id><TimeoutMs>-1</TimeoutMs>"),
                  [&] {
                      request(CMsgMSSSet::kStop, 0);
                      serial = request(CMsgMSSSet::kKickback, 1);
                  }),
              1);
    double state = 0, id = 0;
    CMDI::CCmdSession::CVariableContext* variables = executer_->getSession()->getVariableContext(true);
    EXPECT_TRUE(variables->getVariable("s", state));
    EXPECT_TRUE(variables->getVariable("id", id));
    EXPECT_EQ(state, CMsgMSSSet::kKickback);
    EXPECT_EQ(id, serial);

    // A command that ended is no longer the context's callback once it is gone.
    request(CMsgMSSSet::kStop, 0);
    EXPECT_EQ(run(command("CCmdMSSGet", "<State>1</State><Value>-1</Value><TimeoutMs>-1</TimeoutMs>"),
                  [&] { request(CMsgMSSSet::kStartKey, 10); }),
              0);
    EXPECT_EQ(run(command("CCmdMSSResult", "<State>0</State>")), 1);  // the tree of the last script is gone
    request(CMsgMSSSet::kStartPedal, 10);
}

TEST_F(MssiTest, FailuresOfTheCommands) {
    request(CMsgMSSSet::kChange, 80);
    struct Case {
        const char* what;
        std::string script;
        std::function<void()> meanwhile;
        int ticks;
        int outcome;
    };
    const std::vector<Case> cases = {
        {"get: other state, no wait", command("CCmdMSSGet", "<State>0</State><Value>-1</Value>"), nullptr, 0, -1},
        {"get: time-out", command("CCmdMSSGet", "<State>0</State><Value>-1</Value><TimeoutMs>200</TimeoutMs>"), nullptr,
         30, -1},
        {"wait: condition broken at once",
         command("CCmdMSSWait", "<State>1</State><Value>-1</Value><TimeoutMs>500</TimeoutMs>"), nullptr, 0, -1},
        {"wait: no time, condition holds", command("CCmdMSSWait", "<State>3</State><Value>-1</Value>"), nullptr, 0, 1},
        {"test: no request within 10 ms", command("CCmdMSSTest", "<State>1</State>"), nullptr, 3, -1},
        {"test: another state", command("CCmdMSSTest", "<State>1</State><TimeoutMs>500</TimeoutMs>"),
         [&] { request(CMsgMSSSet::kStop, 0); }, 0, -1},
        {"state change: no wait", command("CCmdMSSGetStateChangeToVariable", "<State>s</State><Id>i</Id>"), nullptr, 0,
         -1},
        {"state change: time-out",
         command("CCmdMSSGetStateChangeToVariable", "<State>s</State><Id>i</Id><TimeoutMs>100</TimeoutMs>"), nullptr,
         20, -1},
        {"slider calibration: parameters never published", command("CCmdMSSCalibrationSlider", "<Upper>1</Upper>"),
         nullptr, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.script, c.meanwhile, c.ticks), c.outcome) << c.what;
}

}  // namespace mssi_tests
