// The stitch-regulator mode statechart and the package's bus client: mode
// entries, queries and changes, and the service commands and parameter change
// requests the client takes in each mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "asl/caslconfigurations.h"
#include "asl/caslmsgbusclient.h"
#include "asl/cgetsensordata.h"
#include "asl/cmode.h"
#include "asl/csewwithdqp.h"
#include "asl/imodecb.h"
#include "footfixture.h"
#include "pari/cmsgparchangeparameter.h"
#include "support/tracecapture.h"

namespace asl_tests {

namespace {

// Logs the answers to its mode queries.
class ModeAnswers : public IModeCB {
public:
    void isModeChanging() override { answers.add("changing"); }
    void isStitchRegulatorMode() override { answers.add("regulator"); }
    void isTestDqpSensorMode() override { answers.add("sensor test"); }
    msgitest::Log<std::string> answers;
};

// Sends parameter change requests.
class ChangeRequester : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {};

}  // namespace

class ModeTest : public FootTest {
protected:
    void SetUp() override {
        FootTest::SetUp();
        messageBus();
        host_ = threads_.thread("HOST", 20);
        threads_.runOn(asl_, [&] {
            sewing_ = std::make_unique<CSewWithDqp>(nullptr, nullptr, asl_);
            sensorData_ = std::make_unique<CGetSensorData>(nullptr, nullptr);
            client_ = std::make_unique<CASLMsgBusClient>(&configuration_, asl_);
            client_->setSewWithDqp(sewing_.get());
            client_->setGetSensorData(sensorData_.get());
            mode_ = std::make_unique<CMode>(asl_);
            mode_->setMsgBusClient(client_.get());
            client_->start(token());
            mode_->initialize(token());
        });
        threads_.drain();
    }
    void TearDown() override {
        threads_.runOn(asl_, [&] {
            mode_.reset();
            client_.reset();
            sensorData_.reset();
            sewing_.reset();
        });
        FootTest::TearDown();
    }
    void onAsl(testsupport::FunctionRef fn) {
        threads_.runOn(asl_, fn);
        threads_.drain();
    }
    std::vector<std::string> ask() {
        onAsl([&] { mode_->getMode(&log_); });
        return log_.answers.values();
    }
    bool request(int32_t id, bool value) {
        bool taken = false;
        threads_.runOn(host_, [&] { taken = requests_.sendBool(id, value); });
        threads_.drain();
        return taken;
    }

    OMThread* host_ = nullptr;
    CAslConfigurations configuration_;
    std::unique_ptr<CSewWithDqp> sewing_;
    std::unique_ptr<CGetSensorData> sensorData_;
    std::unique_ptr<CASLMsgBusClient> client_;
    std::unique_ptr<CMode> mode_;
    ModeAnswers log_;
    ChangeRequester requests_;
};

// A query is answered by the mode the entries before it have left: changing
// before any entry, the first entry's mode while a second entry is dropped,
// changing again after a mode change. Each entry switches the bus client.
TEST_F(ModeTest, AQueryIsAnsweredByTheModeOfTheEntriesBeforeIt) {
    EXPECT_EQ(ask(), (std::vector<std::string>{"changing"}));
    EXPECT_EQ(mode_->getState(), CMode::modeChanging);

    onAsl([&] {
        mode_->testDqpSensor(token());
        mode_->enterStitchRegulatorMode(token());
        mode_->getMode(&log_);
    });
    EXPECT_EQ(mode_->getState(), CMode::testDqpSensorMode);
    EXPECT_EQ(log_.answers.values().back(), "sensor test");
    EXPECT_TRUE(client_->isActive());
    EXPECT_TRUE(client_->isSubscribed());
    EXPECT_EQ(outcome_.done, 2 + 2);  // the start's and both entries' tokens

    onAsl([&] { mode_->prepareModeChange(token()); });
    EXPECT_EQ(mode_->getState(), CMode::modeChanging);
    EXPECT_FALSE(client_->isActive());
    EXPECT_FALSE(client_->isSubscribed());

    onAsl([&] { mode_->enterStitchRegulatorMode(token()); });
    EXPECT_EQ(ask().back(), "regulator");
    EXPECT_TRUE(client_->isActive());
    EXPECT_FALSE(client_->isSubscribed());
    EXPECT_EQ(outcome_.failed, 0);
}

// The manager's prepare-terminate (a mode change, then a termination) ends in
// terminationPrepared from every mode, with every token released.
TEST_F(ModeTest, PrepareTerminateEndsFromEveryModeAndReleasesEveryToken) {
    const std::function<void()> entries[] = {
        [] {},
        [&] { mode_->testDqpSensor(token()); },
        [&] { mode_->enterStitchRegulatorMode(token()); },
    };
    for (const auto& enter : entries) {
        onAsl([&] {
            mode_.reset(new CMode(asl_));
            mode_->setMsgBusClient(client_.get());
            mode_->initialize(token());
            enter();
        });
        const int before = outcome_.done;
        onAsl([&] {
            SYMI::CConfirmationTokenPtr phase = token();
            mode_->prepareModeChange(phase);
            mode_->prepareTerminate(phase);
        });
        EXPECT_EQ(mode_->getState(), CMode::terminationPrepared);
        EXPECT_EQ(outcome_.done, before + 1);
        EXPECT_FALSE(client_->isActive());
        onAsl([&] { mode_->testDqpSensor(token()); });
        EXPECT_EQ(mode_->getState(), CMode::terminationPrepared);
    }
    EXPECT_EQ(outcome_.failed, 0);
}

// In the stitch-regulator mode the shot mode's change request reaches the
// sewing procedure and the sensor-data command once and is announced as
// received; the securing stitches' request reaches the sewing procedure and is
// not announced. Before the mode nobody in the regulator takes either.
TEST_F(ModeTest, TheStitchRegulatorModeTakesTheShotModeAndSecuringStitchRequests) {
    traceInfo();
    testsupport::TraceCapture capture;
    EXPECT_FALSE(request(CASLMsgBusClient::DQP_SHOTMODE_IS_ENABLED, true));
    EXPECT_FALSE(sewing_->isShotModeEnabled());
    EXPECT_FALSE(sensorData_->isShotModeEnabled());

    onAsl([&] {
        mode_->enterStitchRegulatorMode(token());
        client_->subscribeParameters(token());  // a second subscription takes nothing twice
    });
    EXPECT_TRUE(request(CASLMsgBusClient::DQP_SHOTMODE_IS_ENABLED, true));
    EXPECT_TRUE(sewing_->isShotModeEnabled());
    EXPECT_TRUE(sensorData_->isShotModeEnabled());
    EXPECT_EQ(capture.count("> DQP_SHOTMODE_IS_ENABLED = true"), 1) << capture.text();
    EXPECT_EQ(capture.count("onMsgPARChangeParameter DQP_SHOTMODE_IS_ENABLED = true"), 1) << capture.text();
    const auto shotMode = PARI::CMsgPARParameterChanged::getCurrentParameter(CASLMsgBusClient::DQP_SHOTMODE_IS_ENABLED);
    ASSERT_FALSE(shotMode.isNull());
    EXPECT_TRUE(shotMode->getValue(PARI::CParameter::TEMP, true)->asBool());

    EXPECT_TRUE(request(CASLMsgBusClient::DQP_INSERT_SECURING_STITCHES, true));
    EXPECT_EQ(capture.count("DQP_INSERT_SECURING_STITCHES = true"), 1) << capture.text();
    EXPECT_TRUE(
        PARI::CMsgPARParameterChanged::getCurrentParameter(CASLMsgBusClient::DQP_INSERT_SECURING_STITCHES).isNull());

    // Leaving the mode withdraws the shot mode's requests; the securing stitches' stay taken.
    onAsl([&] { mode_->prepareModeChange(token()); });
    EXPECT_FALSE(request(CASLMsgBusClient::DQP_SHOTMODE_IS_ENABLED, false));
    EXPECT_TRUE(sewing_->isShotModeEnabled());
    EXPECT_TRUE(request(CASLMsgBusClient::DQP_INSERT_SECURING_STITCHES, false));
}

// The shot mode published on a start is withdrawn by the stop (announced
// without a value); a stop without it announces nothing.
TEST_F(ModeTest, AStopWithdrawsOnlyAPublishedShotMode) {
    const auto current = [] {
        return PARI::CMsgPARParameterChanged::getCurrentParameter(CASLMsgBusClient::DQP_SHOTMODE_IS_ENABLED);
    };
    onAsl([&] {
        mode_->enterStitchRegulatorMode(token());
        client_->stop(token());
    });
    EXPECT_TRUE(current().isNull());

    onAsl([&] {
        sewing_->setShotModeEnabled(true);
        client_->subscribeParameters(token());
        client_->publishShotMode();
    });
    ASSERT_FALSE(current().isNull());
    EXPECT_TRUE(current()->getValue(PARI::CParameter::TEMP, true)->asBool());
    EXPECT_TRUE(sensorData_->isShotModeEnabled());

    onAsl([&] { client_->stop(token()); });
    ASSERT_FALSE(current().isNull());
    EXPECT_TRUE(current()->getValue(PARI::CParameter::TEMP, true)->isNull());
    EXPECT_FALSE(client_->isActive());
}

}  // namespace asl_tests
