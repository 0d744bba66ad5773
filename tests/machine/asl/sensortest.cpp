// The sensor test against a foot that the test plays: the LED switching with
// its limit, the XY cycle with its evaluation and publication, stops at every
// stage; and against the emulated foot with its position inputs moved.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "asl/cdqpversions.h"
#include "asl/cgetled.h"
#include "asl/cgetresolutionx.h"
#include "asl/cgetresolutiony.h"
#include "asl/cgetxydata.h"
#include "asl/csetled.h"
#include "asl/cstartapplication.h"
#include "asl/ctestdqpsensor.h"
#include "footfixture.h"
#include "msbi/cmsgsrcresponse.h"
#include "msbi/imsgbusmgr.h"
#include "pfe/cinputexpression.h"
#include "support/textstore.h"
#include "support/tracecapture.h"

namespace asl_tests {

namespace {

// A foot's LED and sensor; the XY answers are taken from steps in turn.
struct SensorFoot {
    std::string answer(const std::string& c) {
        log += c[0];
        switch (c[0]) {
            case 'l':
                if (!stuck) led = c[1] != 0;
                return "\x06";
            case 'L':
                return std::string{'L', static_cast<char>(led ? 1 : 0)};
            case 'Z': {
                if (holdXY || (holdWhenDone && steps.empty())) {
                    held = true;
                    return "";
                }
                std::pair<int, int> step{0, 0};
                if (!steps.empty()) {
                    step = steps.front();
                    steps.pop_front();
                }
                return std::string{'Z', static_cast<char>(step.first >> 8), static_cast<char>(step.first & 0xFF),
                                   static_cast<char>(step.second >> 8), static_cast<char>(step.second & 0xFF)};
            }
            default:
                return "";
        }
    }
    bool led = false;
    bool stuck = false;
    bool holdXY = false;        // the XY answer comes when the test lets it arrive
    bool holdWhenDone = false;  // so does every answer after the steps
    bool held = false;
    std::deque<std::pair<int, int>> steps;
    std::string log;
};

}  // namespace

class DqpSensorTest : public FootTest {
protected:
    void SetUp() override {
        FootTest::SetUp();
        messageBus();
    }
    void wire() {
        sensor_ = procedure<CTestDqpSensor>([&] { return new CTestDqpSensor(reader_.get(), writer_.get(), asl_); });
        auto* getLed = command<CGetLed>();
        auto* xy = command<CGetXYData>();
        auto* setLed = command<CSetLed>();
        threads_.runOn(asl_, [&] {
            sensor_->setDqpVersions(versions_.get());
            sensor_->setGetLed(getLed);
            sensor_->setGetXYData(xy);
            sensor_->setSetLed(setLed);
            sensor_->setXYDataTime(20);
            sensor_->setReportingEnabled(true);
        });
    }
    void scripted(float resolutionX = 2.0f, float resolutionY = 3.0f) {
        scriptedLine();
        wire();
        scripted_.respond = [this](const std::string& c) { return foot_.answer(c); };
        resolutions(resolutionX, resolutionY);
    }
    void resolutions(float x, float y) {
        threads_.runOn(asl_, [&] {
            versions_->setResolutionX(x);
            versions_->setResolutionY(y);
        });
    }
    // Queues the test and starts it.
    Lines start(uint32_t ticks) {
        queue();
        threads_.runOn(asl_, [&] { sensor_->startTest(); });
        return run({}, ticks);
    }
    // Queued as the controller queues it, before it is started.
    void queue() {
        threads_.runOn(asl_, [&] { runner_->addToCmdList(sensor_, &requester_); });
        threads_.drain();
    }
    // Stops the test; an XY answer held back comes then (and is dropped).
    Lines stop(uint32_t ticks = 5) {
        threads_.runOn(asl_, [&] { sensor_->stopTest(token()); });
        threads_.drain();
        if (foot_.held && !foot_.holdXY) {
            foot_.held = false;
            threads_.runOn(asl_, [&] { scripted_.arrive(std::string("Z\0\0\0\0", 5)); });
        }
        return run({}, ticks);
    }

    CTestDqpSensor* sensor_ = nullptr;
    SensorFoot foot_;
};

TEST_F(DqpSensorTest, TheFirstPublicationIsZeroAfterThreeRunningResponses) {
    scripted();
    foot_.holdWhenDone = true;
    foot_.steps = {{7, 7}, {0, 0}};  // the first answer after the reset counts as 0, 0
    EXPECT_TRUE(start(1).empty());
    EXPECT_EQ(foot_.log, "lLZ");
    EXPECT_EQ(bus_.take(), (std::vector<std::string>{"response 1", "response 1", "response 1"}));
    EXPECT_EQ(publishedLong(CTestDqpSensor::DQP_X_POSITION), 0);
    EXPECT_EQ(publishedLong(CTestDqpSensor::DQP_Y_POSITION), 0);
    EXPECT_EQ(publishedFloat(CTestDqpSensor::DQP_DIRECTION), 0.0f);
    EXPECT_EQ(sensor_->getState(), CTestDqpSensor::waiting);
    // 20 ms later the next readings: (10, 5) counts are the step (20, -15).
    foot_.steps = {{10, 5}};
    EXPECT_TRUE(run({}, 6).empty());
    EXPECT_EQ(foot_.log, "lLZZZ");
    EXPECT_EQ(publishedLong(CTestDqpSensor::DQP_X_POSITION), 20);
    EXPECT_EQ(publishedLong(CTestDqpSensor::DQP_Y_POSITION), -15);
    EXPECT_NEAR(publishedFloat(CTestDqpSensor::DQP_DIRECTION), 323.1301f, 1e-3f);
    EXPECT_TRUE(bus_.take().empty());
    EXPECT_EQ(stop(), (Lines{"done"}));
    EXPECT_FALSE(foot_.led);
    EXPECT_EQ(sensor_->getState(), CTestDqpSensor::idle);
}

TEST_F(DqpSensorTest, StepsAreTurnedByTheAngleSummedAndReset) {
    scripted();
    foot_.holdWhenDone = true;
    struct Case {
        double angle;
        std::pair<int, int> step;
        float resolutionY;
        int32_t x;
        int32_t y;
        float direction;
    };
    const Case cases[] = {
        {0.0, {10, 5}, 3.0f, 20, -15, 323.1301f},
        {0.0, {0, 7}, 3.0f, 0, -21, 0.0f},  // straight along the sensor's Y axis
        {0.0, {-10, 0}, 3.0f, -20, 0, 180.0f},
        {0.0, {-10, -10}, 3.0f, -20, 30, 123.6901f},
        {90.0, {10, 0}, 3.0f, 0, -20, 270.0f},
        {0.0, {4999, 0}, 3.0f, 9998, 0, 0.0f},
        {0.0, {5000, 0}, 3.0f, 0, 0, 0.0f},  // 10000: both sums back to 0
        {0.0, {0, 32767}, 1e6f, 0, INT32_MIN, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " " + std::to_string(c.step.first) + "," +
                     std::to_string(c.step.second));
        resolutions(2.0f, c.resolutionY);
        threads_.runOn(asl_, [&] { sensor_->setAngle(c.angle); });
        foot_.steps = {{0, 0}, c.step};
        EXPECT_TRUE(start(4).empty());
        EXPECT_TRUE(foot_.steps.empty());
        EXPECT_EQ(publishedLong(CTestDqpSensor::DQP_X_POSITION), c.x);
        EXPECT_EQ(publishedLong(CTestDqpSensor::DQP_Y_POSITION), c.y);
        EXPECT_NEAR(publishedFloat(CTestDqpSensor::DQP_DIRECTION), c.direction, 1e-3f);
        EXPECT_EQ(stop(), (Lines{"done"}));
    }
}

TEST_F(DqpSensorTest, ItsSettingsAreAStoredComplexType) {
    scripted();
    EXPECT_STREQ(sensor_->getClassName(), "ASL_CTestDqpSensor");
    ASSERT_TRUE(
        testsupport::loadText("<root>\n<ASL_CTestDqpSensor ID=\"0\" VERSION=\"0\">\n"
                              "<DQP_GETXYDATA_TIME>50 </DQP_GETXYDATA_TIME>\n<DQP_ANGLE>12.5 </DQP_ANGLE>\n"
                              "</ASL_CTestDqpSensor>\n</root>\n",
                              *sensor_));
    EXPECT_EQ(sensor_->getXYDataTime(), 50u);
    EXPECT_DOUBLE_EQ(sensor_->getAngle(), 12.5);
    const std::string stored = testsupport::toXmlEnv(*sensor_);
    EXPECT_LT(stored.find("<DQP_GETXYDATA_TIME>"), stored.find("<DQP_ANGLE>"));
}

TEST_F(DqpSensorTest, AnLedThatStaysOffFailsAfterFiveRequests) {
    scripted();
    foot_.stuck = true;
    testsupport::TraceCapture trace;
    EXPECT_EQ(start(1), (Lines{"failed"}));
    EXPECT_EQ(foot_.log, "lLlLlLlLlL");
    EXPECT_TRUE(trace.contains("cannot switch DQP-Foot-LED on"));
    EXPECT_TRUE(trace.contains("DQP-Command execution command CTestDqpSensor failed."));
    EXPECT_EQ(sensor_->getState(), CTestDqpSensor::sendingCommandFailed);
    // A new run starts from the failure.
    foot_.stuck = false;
    foot_.log.clear();
    EXPECT_TRUE(start(1).empty());
    EXPECT_EQ(foot_.log, "lLZ");
}

TEST_F(DqpSensorTest, StopsWhileSwitchingOnWhileReadingAndWhenIdle) {
    scripted();
    // Queued and stopped in its idle state: done at once, every time.
    queue();
    EXPECT_EQ(stop(), (Lines{"done"}));
    EXPECT_EQ(stop(), (Lines{"done"}));
    // Stopped before the LED answered: the LED is switched off after it.
    queue();
    threads_.runOn(asl_, [&] {
        sensor_->startTest();
        sensor_->stopTest(token());
    });
    EXPECT_EQ(run({}, 1), (Lines{"done"}));
    EXPECT_EQ(foot_.log, "llL");
    EXPECT_FALSE(foot_.led);
    // Stopped while an XY answer is awaited: the answer is dropped, then the LED goes off.
    foot_.log.clear();
    foot_.holdXY = true;
    EXPECT_TRUE(start(0).empty());
    EXPECT_EQ(sensor_->getState(), CTestDqpSensor::gettingXYData);
    EXPECT_TRUE(stop(0).empty());
    EXPECT_EQ(sensor_->getState(), CTestDqpSensor::waitForCmdExecution);
    threads_.runOn(asl_, [&] { scripted_.arrive(std::string("Z\0\1\0\1", 5)); });
    EXPECT_EQ(run({}, 1), (Lines{"done"}));
    EXPECT_EQ(foot_.log, "lLZlL");
    EXPECT_FALSE(foot_.led);
    foot_.holdXY = false;
    foot_.log.clear();
    queue();
    threads_.runOn(asl_, [&] { sensor_->startTest(); });
    threads_.drain();
    EXPECT_EQ(sensor_->getState(), CTestDqpSensor::waiting);
    // A prepare-terminate ends it where it is, the LED left on.
    threads_.runOn(asl_, [&] { sensor_->prepareTerminate(token()); });
    EXPECT_TRUE(run({}, 5).empty());
    EXPECT_EQ(sensor_->getState(), CTestDqpSensor::terminationPrepared);
    EXPECT_TRUE(foot_.led);
}

TEST_F(DqpSensorTest, NothingIsPublishedWhileReportingIsDisabled) {
    scripted();
    threads_.runOn(asl_, [&] { sensor_->setReportingEnabled(false); });
    foot_.steps = {{0, 0}, {10, 0}};
    EXPECT_TRUE(start(4).empty());
    EXPECT_EQ(bus_.take(), (std::vector<std::string>{"response 1"}));  // only on entering the cycle
    EXPECT_EQ(publishedLong(CTestDqpSensor::DQP_X_POSITION), -1);
    // The start stays pending: the first publication zeroes the measurement.
    threads_.runOn(asl_, [&] { sensor_->setReportingEnabled(true); });
    foot_.steps = {{10, 0}};
    EXPECT_TRUE(run({}, 3).empty());
    EXPECT_EQ(bus_.take(), (std::vector<std::string>{"response 1", "response 1"}));
    EXPECT_EQ(publishedLong(CTestDqpSensor::DQP_X_POSITION), 0);
    // startTest while running only zeroes the measurement at the next publication.
    foot_.steps = {{10, 0}};
    EXPECT_TRUE(run({}, 3).empty());
    EXPECT_EQ(publishedLong(CTestDqpSensor::DQP_X_POSITION), 20);
    threads_.runOn(asl_, [&] { sensor_->startTest(); });
    foot_.steps = {{10, 0}};
    EXPECT_TRUE(run({}, 3).empty());
    EXPECT_EQ(publishedLong(CTestDqpSensor::DQP_X_POSITION), 0);
    EXPECT_EQ(foot_.log.find('l', 1), std::string::npos);  // the LED was not switched again
}

TEST_F(DqpSensorTest, TheEmulatedFootsMovedPositionsArePublished) {
    // The fabric items move the foot's sensor by hand; it counts in its resolution, 0.01 mm.
    emulatedFoot();
    wire();
    run({command<CStartApplication>()});
    EXPECT_EQ(run({identity<CGetResolutionX>(), identity<CGetResolutionY>()}),
              (Lines{"resolution 0.010000", "resolution 0.010000"}));
    EXPECT_TRUE(start(3).empty());
    const auto move = [&](const char* input, double value) {
        threads_.runOn(pfe_, [&] {
            dynamic_cast<PFE::CInputExpression*>(space_->getExpressions().at(input))->changeValue(value);
        });
    };
    // Published in mm, Y counted the other way round.
    const auto position = [] {
        return std::pair<long, long>{publishedLong(CTestDqpSensor::DQP_X_POSITION),
                                     publishedLong(CTestDqpSensor::DQP_Y_POSITION)};
    };
    move("DqpFabricX_In", 25.0);
    move("DqpFabricY_In", -50.0);
    EXPECT_TRUE(run({}, 5).empty());
    EXPECT_EQ(position(), (std::pair<long, long>{25, 50}));
    move("DqpFabricX_In", 75.0);
    EXPECT_TRUE(run({}, 5).empty());
    EXPECT_EQ(position(), (std::pair<long, long>{75, 50}));
    EXPECT_EQ(stop(), (Lines{"done"}));
}

}  // namespace asl_tests
