// The speed calibration commands on a script thread, against published parameters
// and a recorder of the change requests.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/cmdiregistration.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "umsi/calibrationparameter.h"
#include "umsi/umsiregistration.h"

namespace umsi_tests {

using namespace UMSI;

namespace {

class ChangeLog : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    ChangeLog() {
        for (int32_t id : {kCalibrationSpeedFactorId, kCalibrationSpeedOffsetId, kCalibrationSpeed55rpmValueId})
            subscribe(id);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        auto parameter = message.getParameter();
        // Id and value are kept as a pair in order of arrival, so a test checks the order of the
        // requests as well as their content.
        changes.add({parameter->getId(), parameter->getValue(PARI::CParameter::TEMP, true)->asLong()});
    }
    msgitest::Log<std::pair<int32_t, int32_t>> changes;
};

class UmsiCalibrationTest : public ::testing::Test {
protected:
    struct Outcome : CMDI::CCmdExecuter::ICmdExecuterCB {
        void onFailed() override { ++failures; }
        void onSuccessful() override { ++successes; }
        std::atomic<int> successes{0};
        std::atomic<int> failures{0};
    };

    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        // SetUp runs for each test, but the static initialiser runs once per process, so the
        // creators are registered a single time.
        static const bool registered = [] {
            CMDI::registerCreators();
            UMSI::registerCreators();
            return true;
        }();
        (void)registered;
        scripts_ = threads_.thread("Scripts", 25);
        pac_ = threads_.thread("PAC", 20);
        threads_.runOn(pac_, [&] { log_ = std::make_unique<ChangeLog>(); });
    }
    void TearDown() override {
        // The executer is ended on the thread that created and ran it, and the log goes on its own
        // thread. The last drain lets work still queued finish while the fixture's members exist.
        threads_.runOn(scripts_, [&] {
            if (executer_) executer_->terminate();
        });
        threads_.runOn(pac_, [&] { log_.reset(); });
        threads_.drain();
    }
    // Plays the part of the parameter's owner: it announces a value as changed and drains, so that
    // a command run afterwards finds it delivered.
    void publish(int32_t id, int32_t value) {
        threads_.runOn(pac_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value))));
        });
        threads_.drain();
    }
    // Runs the command with the variables set beforehand; "ok" or "failed".
    std::string run(const std::string& command, const std::vector<std::pair<std::string, double>>& variables = {}) {
        threads_.runOn(scripts_, [&] {
            // The previous executer is kept until the next run so that variable() can still read
            // its session. The fixture ends it with terminate() and never with delete. A new one
            // each time means that variables of an earlier run do not carry over.
            if (executer_) executer_->terminate();
            executer_ = new CMDI::CCmdExecuter(nullptr);
            // A failed assertion leaves only this lambda: the command is then not started, and
            // run() returns "running".
            ASSERT_TRUE(executer_->loadString("<root><CCmdComposite v=\"CCmdComposite\"><Commands>" + command +
                                              "</Commands></CCmdComposite></root>"));
            if (!variables.empty()) {
                auto* context = executer_->getSession()->getVariableContext(true);
                for (const auto& [name, value] : variables) context->setVariable(name, value);
            }
            executer_->run(&outcome_, false);
        });
        threads_.drain();
        // "running" means that neither callback had come by the end of the drain. The counters are
        // cleared below so that the next run is judged on its own.
        std::string result = outcome_.successes ? "ok" : outcome_.failures ? "failed" : "running";
        outcome_.successes = 0;
        outcome_.failures = 0;
        return result;
    }
    double variable(const std::string& name) {
        // NaN equals nothing, itself included, so a variable that was not set fails whatever
        // comparison the test makes. Needs an earlier run(), since the executer is used unchecked.
        double value = std::nan("");
        threads_.runOn(scripts_, [&] {
            if (auto* variables = executer_->getSession()->getVariableContext(false))
                variables->getVariable(name, value);
        });
        return value;
    }

    msgitest::Threads threads_;
    OMThread* scripts_ = nullptr;
    OMThread* pac_ = nullptr;
    std::unique_ptr<ChangeLog> log_;
    CMDI::CCmdExecuter* executer_ = nullptr;
    Outcome outcome_;
};

std::string getSpeed(const std::string& name, int32_t refSpeed) {
    return "<Element v=\"CCmdUMSCalibrationGetSpeed\"><Name>" + name + "</Name><RefSpeed>" + std::to_string(refSpeed) +
           "</RefSpeed></Element>";
}
// The names are prefixes: the command reads a_realspeed, a_dac, b_realspeed and b_dac from the
// session.
const std::string calculate = "<Element v=\"CCmdUMSCalibrationCalculate\"><Name1>a</Name1><Name2>b</Name2></Element>";

}  // namespace

TEST_F(UmsiCalibrationTest, GetSpeedRecordsThePointAndRefusesWhatItCannotCompute) {
    EXPECT_EQ(run(getSpeed("p", 600)), "failed");  // nothing published
    publish(kCurrentSpeedId, 598);
    publish(kCalibrationSpeedFactorId, 20);
    publish(kCalibrationSpeedOffsetId, 4000);
    // With the other three values in place, the zero divisor is the one reason left for the
    // refusal, which the trace confirms.
    publish(kCalibrationSpeedDivisorId, 0);
    testsupport::TraceCapture capture;
    EXPECT_EQ(run(getSpeed("p", 600)), "failed");
    EXPECT_TRUE(capture.contains("DIVISOR is 0"));
    publish(kCalibrationSpeedDivisorId, 10);
    EXPECT_EQ(run(getSpeed("p", 600)), "ok");
    EXPECT_EQ(variable("p_refspeed"), 600);
    EXPECT_EQ(variable("p_realspeed"), 598);
    // (500 * 20 + 4000) / 10 is 1400. The 500 is the reference speed 600 less 100; the measured
    // 598 is recorded but does not enter the output.
    EXPECT_EQ(variable("p_dac"), (500 * 20 + 4000) / 10);
}

TEST_F(UmsiCalibrationTest, CalculateMapsTheMeasuredSpeedsToTheirOutputs) {
    publish(kCalibrationSpeedDivisorId, 10);
    testsupport::TraceCapture capture;
    // The points are exchanged first: factor (1000 - 600) * 10 / 200, offset 1000 * 10 - 300 * 20.
    EXPECT_EQ(run(calculate, {{"a_realspeed", 400}, {"a_dac", 1000}, {"b_realspeed", 200}, {"b_dac", 600}}), "ok");
    threads_.drain();
    EXPECT_EQ(log_->changes.values(), (std::vector<std::pair<int32_t, int32_t>>{{kCalibrationSpeedFactorId, 20},
                                                                                {kCalibrationSpeedOffsetId, 4000}}));

    // Equal speeds would make the divisor of the factor 300 - 300 = 0, so no line can be drawn
    // through the points.
    EXPECT_EQ(run(calculate, {{"a_realspeed", 300}, {"a_dac", 1000}, {"b_realspeed", 300}, {"b_dac", 600}}), "failed");
    EXPECT_EQ(run(calculate, {{"a_realspeed", 300}, {"a_dac", 1000}, {"b_realspeed", 200}}), "failed");
    EXPECT_TRUE(capture.contains("variable b_dac is missing"));
    EXPECT_EQ(run(calculate), "failed");
    // Still the two requests of the first run: a refused calculation changes neither parameter,
    // not even one of them.
    EXPECT_EQ(log_->changes.size(), 2u);
}

TEST_F(UmsiCalibrationTest, The55rpmValueIsShiftedByTheIncrement) {
    // The increment is relative, so without a published value there is nothing to add it to.
    EXPECT_EQ(run("<Element v=\"CCmdUMSCalibration55rpm\"><Increment>-5</Increment></Element>"), "failed");
    publish(kCalibrationSpeed55rpmValueId, 700);
    EXPECT_EQ(run("<Element v=\"CCmdUMSCalibration55rpm\"><Increment>-5</Increment></Element>"), "ok");
    threads_.drain();
    // 700 - 5 = 695 goes out as a change request for the parameter's owner.
    EXPECT_EQ(log_->changes.values(), (std::vector<std::pair<int32_t, int32_t>>{{kCalibrationSpeed55rpmValueId, 695}}));
}

}  // namespace umsi_tests
