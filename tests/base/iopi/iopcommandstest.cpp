// The IO script commands, run by the script engine on fake points: the failure
// texts, numeric attributes given as variables or numbers, the motion
// callbacks and their time-out, the polls and the inputs tied to variables.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../cmdi/cmditestsupport.h"
#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/cmditrace.h"
#include "iopi/cmsgiopbobbinrecognition.h"
#include "iopi/cmsgiopsteppertiming.h"
#include "iopi/ianaloginput.h"
#include "iopi/ianalogoutput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iinterruptcb.h"
#include "iopi/imachineposition.h"
#include "iopitestsupport.h"
#include "iopi/istepper.h"
#include "iopi/istepperrampstrategy.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/imsgfactory.h"
#include "support/fakedigitalinput.h"
#include "support/tracecapture.h"

namespace iopi_tests {

using CMDI::CCmdExecuter;
using cmditest::ExecuterClient;

namespace {

// A stepper that records what the commands ask of it and can refuse the preparation, refuse the
// execution or hold back the completion. Completions are delivered from inside doExecuteMotion,
// before it returns, so a command has to cope with being called back while its own call is still
// running.
class FakeStepper : public IOPI::IStepper {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 0; }
    uint32_t getRangeMin() override { return 0; }
    // The request is recorded even when it is refused, so the step count and time budget can be
    // checked in either case.
    bool doPrepareMotion(int32_t steps, int32_t maxTimeUs) override {
        prepared.push_back(steps);
        budget = maxTimeUs;
        return acceptPrepare;
    }
    bool doExecuteMotion(int32_t endCondition, IOPI::IDigitalInput* sensor, IStepperMotionDoneCB* done) override {
        lastEndCondition = endCondition;
        lastSensor = sensor;
        // A refused motion gives no callback. The second argument is the step count that the
        // sensor move stores in the variable named by RemainingStepsToSensor.
        if (acceptExecute && callsBack) done->onMotionDone(1, stepsAfter);
        return acceptExecute;
    }
    bool doExecuteMotion(IOPI::IInterruptCB* done) override {
        if (acceptExecute && callsBack) done->onInterrupt();
        return acceptExecute;
    }
    // Counts the calls and ignores their arguments.
    void setEndCondition(int32_t, IOPI::IDigitalInput*) override { ++endConditionsCleared; }
    void setRampStrategy(const MMU::CRcPtr<IOPI::IStepperRampStrategy>& s) override { strategy = s; }

    std::vector<int32_t> prepared;
    int32_t budget = 0;
    // Starts at a value no test expects, so a later 0 shows that the command really passed 0.
    int32_t lastEndCondition = -1;
    IOPI::IDigitalInput* lastSensor = nullptr;
    int32_t stepsAfter = 0;
    int endConditionsCleared = 0;
    bool acceptPrepare = true;
    bool acceptExecute = true;
    // When false, an accepted motion stays without completion, which leaves the command to its
    // time-out.
    bool callsBack = true;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy;
};

// One fake for both digital and analog outputs, chosen by the interface it derives from. The range
// 0 to 143 is what the range command later reads back.
template <class I>
class FakeOutput : public I {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 143; }
    uint32_t getRangeMin() override { return 0; }
    // The value is stored before the verdict, so a refused value is recorded too.
    bool setValue(uint32_t v) override {
        value = v;
        return accept;
    }
    uint32_t value = 0;
    bool accept = true;
};

class FakeAnalogInput : public IOPI::IAnalogInput {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 143; }
    uint32_t getRangeMin() override { return 0; }
    // The reading is written to v even when the result is false, so a command has to go by the
    // result and not by v.
    bool getValue(uint32_t& v, int32_t) override {
        v = value;
        return accept;
    }
    uint32_t value = 0;
    bool accept = true;
};

// Puts the elements into a composite command, which is the script form handed to the executer.
// Several elements joined together form one script.
std::string wrap(const std::string& commands) {
    return "<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
}

// The class name goes into the attribute v and the fields become child elements, so the caller has
// to supply well-formed XML in body.
std::string element(const std::string& cls, const std::string& body) {
    return "<Element v=\"" + cls + "\">" + body + "</Element>";
}

// Gives every test a fresh point manager with one fake per name and a script thread. The names are
// the ones the scripts use: st, di, do, ao and ai.
class IOPCommands : public testing::Test {
protected:
    static void SetUpTestSuite() { iopitest::registerOnce(); }
    void SetUp() override {
        thread_ = threads_.thread("Scripts");
        // Has to come before the registrations, which go to the instance set here.
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        auto* manager = IOPI::IIOPointMGR::getInstance();
        manager->registerIOPoint("st", &stepper_);
        manager->registerIOPoint("di", &digital_);
        manager->registerIOPoint("do", &digitalOut_);
        manager->registerIOPoint("ao", &analogOut_);
        manager->registerIOPoint("ai", &analog_);
    }
    // Runs before the fixture's members are destroyed, so the manager is gone before the fakes
    // whose addresses it was given.
    void TearDown() override { IOPI::IIOPointMGR::deleteInstance(); }

public:
    // Runs the commands; true on success. The session's variable v is set first when given.
    bool run(const std::string& commands, std::map<std::string, double>* variables = nullptr, uint32_t ticks = 0) {
        // Loads the script, sets the variables, runs it, advances the timers if asked and reads
        // the variables back, in that order. Session work is done on the script thread through
        // runOn, while the test thread waits for the results held in these locals.
        CCmdExecuter* executer = nullptr;
        // Commands that own timers are made on the thread that runs them.
        bool loaded = false;
        threads_.runOn(thread_, [&] {
            executer = new CCmdExecuter(nullptr);
            loaded = executer->loadString(wrap(commands));
        });
        EXPECT_TRUE(loaded);
        // Variables are set after loading and before running, so that the first command already
        // sees them. With an empty map no context is asked for here, and whatever the script
        // itself sets is still read back below.
        if (variables != nullptr && !variables->empty()) {
            threads_.runOn(thread_, [&] {
                for (const auto& [name, value] : *variables)
                    executer->getSession()->getVariableContext(true)->setVariable(name, value);
            });
        }
        ExecuterClient client;
        executer->run(&client, false);
        threads_.drain();
        // Needed by commands that end through a timer, such as a motion without completion or a
        // poll that does not find its value. With 0 ticks the script has to finish by the work
        // already queued.
        if (ticks > 0) threads_.advance(ticks);
        // Read before terminate, while the session is still in use. The map is replaced as a whole
        // by the session's variables, and keeps its old content if there is no context.
        if (variables != nullptr) {
            threads_.runOn(thread_, [&] {
                if (auto* context = executer->getSession()->getVariableContext(false))
                    *variables = context->getVariables();
            });
        }
        const bool ok = client.successes.load() == 1;
        // A script has to report exactly one outcome. A missing or doubled report fails the test
        // here, whatever result the caller expects.
        EXPECT_EQ(client.successes.load() + client.failures.load(), 1) << commands;
        executer->terminate();
        // The client is a local whose address the executer was given, so the work left by
        // terminate is drained before it goes out of scope.
        threads_.drain();
        return ok;
    }

    // These are public because the arrange functions reach the fakes through an IOPCommands
    // reference, which C++ does not allow for protected members from within a derived test class.
    cmditest::Threads threads_;
    OMThread* thread_ = nullptr;
    FakeStepper stepper_;
    testsupport::FakeDigitalInput digital_;
    FakeOutput<IOPI::IDigitalOutput> digitalOut_;
    FakeOutput<IOPI::IAnalogOutput> analogOut_;
    FakeAnalogInput analog_;
};

}  // namespace

// Runs each command alone in a situation where it has to fail, and looks for its text in the
// trace. The text names both the command and the point, file or variable at fault.
TEST_F(IOPCommands, FailuresWriteTheirTexts) {
    cmditest::WorkingFolder folder;
    // A readable strategy file with an empty strategy list, so that looking up "Nope" fails on the
    // name, while Missing.xml fails earlier, on the file.
    folder.write("Empty.xml",
                 "<root><CStepperRampStrategyRoot><StrategyName>R</StrategyName><Strategies>"
                 "</Strategies></CStepperRampStrategyRoot></root>");
    struct Case {
        std::string command;
        std::string text;
        // Left null when the script alone causes the failure. Otherwise it makes one fake refuse,
        // after all fakes have been reset.
        std::function<void(IOPCommands&)> arrange = nullptr;
    };
    const auto move = [](const std::string& body) { return element("CCmdIOPStepperMoveToSensor", body); };
    const auto motion = [](const std::string& name) {
        return element("CCmdIOPStepperExecuteMotion",
                       "<StepperName>" + name + "</StepperName><Steps>8</Steps><MaxTimeUs>0</MaxTimeUs>");
    };
    const auto named = [](const char* cls, const std::string& body) { return element(cls, body); };
    // The rows cover unknown names, points of the wrong kind and points that refuse. For example
    // "do" is registered, but asked for as an analog output it counts as invalid, just as "di"
    // does as an analog input. The row with "nosensor" gets as far as doExecuteMotion, so an
    // unknown sensor name does not stop a move before that call.
    const Case cases[] = {
        {named("CCmdIOPStepperMove",
               "<Name>none</Name><QuaterSteps>1</QuaterSteps><MotionMode/><Forward>1</Forward>"
               "<EndCondition/><DigitalInput/>"),
         "CCmdIOPStepperMove: Invalid Stepper none"},
        {move(
             "<StepperName>st</StepperName><Steps>5</Steps><EndCondition></EndCondition><DigitalInput>di</DigitalInput>"
             "<RemainingStepsToSensor>r</RemainingStepsToSensor>"),
         "CCmdIOPStepperMoveToSensor: Invalid Endcondition for st"},
        {move("<StepperName>none</StepperName><Steps>5</Steps><EndCondition>PositiveEdge</EndCondition>"
              "<DigitalInput>di</DigitalInput><RemainingStepsToSensor>r</RemainingStepsToSensor>"),
         "CCmdIOPStepperMoveToSensor: Invalid Stepper none"},
        {move("<StepperName>st</StepperName><Steps>5</Steps><EndCondition>BothEdges</EndCondition>"
              "<DigitalInput>di</DigitalInput><RemainingStepsToSensor>r</RemainingStepsToSensor>"),
         "CCmdIOPStepperMoveToSensor: doPrepareMotion for Stepper st failed",
         [](IOPCommands& t) { t.stepper_.acceptPrepare = false; }},
        {move("<StepperName>st</StepperName><Steps>5</Steps><EndCondition>BothEdges</EndCondition>"
              "<DigitalInput>nosensor</DigitalInput><RemainingStepsToSensor>r</RemainingStepsToSensor>"),
         "CCmdIOPStepperMoveToSensor: doExecuteMotion for Stepper st failed",
         [](IOPCommands& t) { t.stepper_.acceptExecute = false; }},
        {motion("none"), "CCmdIOPStepperExecuteMotion: Invalid Stepper none"},
        {motion("st"), "CCmdIOPStepperExecuteMotion: doPrepareMotion for Stepper st failed",
         [](IOPCommands& t) { t.stepper_.acceptPrepare = false; }},
        {motion("st"), "CCmdIOPStepperExecuteMotion: doExecuteMotion for Stepper st failed",
         [](IOPCommands& t) { t.stepper_.acceptExecute = false; }},
        {named("CCmdIOPStepperSetMotionStrategy",
               "<StepperName>none</StepperName><FileName>Empty.xml</FileName><StrategyName>R</StrategyName>"),
         "CCmdIOPStepperSetMotionStrategy: Invalid Stepper none"},
        {named("CCmdIOPStepperSetMotionStrategy",
               "<StepperName>st</StepperName><FileName>Missing.xml</FileName><StrategyName>R</StrategyName>"),
         "CCmdIOPStepperSetMotionStrategy: Invalid Stepper StrategyFile Missing.xml"},
        {named("CCmdIOPStepperSetMotionStrategy",
               "<StepperName>st</StepperName><FileName>Empty.xml</FileName><StrategyName>Nope</StrategyName>"),
         "CCmdIOPStepperSetMotionStrategy: Invalid Stepper Strategy Nope"},
        {named("CCmdIOPDigitalOutputSetValue", "<Name>none</Name><Value>1</Value>"),
         "CCmdIOPDigitalOutputSetValue: Invalid DigitalOutput none"},
        {named("CCmdIOPDigitalOutputSetValue", "<Name>do</Name><Value>1</Value>"),
         "CCmdIOPDigitalOutputSetValue: Value could not be set on DigitalOutput do",
         [](IOPCommands& t) { t.digitalOut_.accept = false; }},
        {named("CCmdIOPAnalogOutputSetValue", "<Name>do</Name><Value>1</Value>"),
         "CCmdIOPAnalogOutputSetValue: Invalid AnalogOutput do"},
        {named("CCmdIOPAnalogOutputSetValue", "<Name>ao</Name><Value>1</Value>"),
         "CCmdIOPAnalogOutputSetValue: Value could not be set on AnalogOutput ao",
         [](IOPCommands& t) { t.analogOut_.accept = false; }},
        {named("CCmdIOPVariableToDigitalOutput", "<Name>do</Name><Variable>v</Variable>"),
         "CCmdIOPVariableToDigitalOutput: Context contains no variable: v"},
        {named("CCmdIOPVariableToAnalogOutput", "<Name>none</Name><Variable>v</Variable>"),
         "CCmdIOPVariableToAnalogOutput: Invalid AnalogOutput none"},
        {named("CCmdIOPDigitalInputToVariable", "<Name>ai</Name><Variable>v</Variable>"),
         "CCmdIOPDigitalInputToVariable: Invalid DigitalInput ai"},
        {named("CCmdIOPDigitalInputCheckValue",
               "<TimeoutMs>0</TimeoutMs><Name>none</Name><Value>1</Value><PollingTimeMs>10</PollingTimeMs>"),
         "CCmdIOPDigitalInputCheckValue: Invalid DigitalInput none"},
        {named("CCmdIOPAnalogInputToVariable", "<Name>di</Name><Variable>v</Variable>"),
         "CCmdIOPAnalogInputToVariable: Invalid AnalogInput di"},
        {named("CCmdIOPAnalogInputToVariable", "<Name>ai</Name><Variable>v</Variable>"),
         "CCmdIOPAnalogInputToVariable: Cant read from AnalogInput ai",
         [](IOPCommands& t) { t.analog_.accept = false; }},
        {named("CCmdIOPMachinePositionToVariable", "<Name>di</Name><Variable>v</Variable>"),
         "CCmdIOPMachinePositionToVariable: Invalid MachinePosition di"},
        {named("CCmdIOPRangesToVariables",
               "<Name>none</Name><VariableMinRange>a</VariableMinRange><VariableMaxRange>b</VariableMaxRange>"),
         "CCmdIOPRangesToVariables: Invalid numeric IOPoint none"},
        {named("CCmdIOPInputToVariablePermanently",
               "<Name>none</Name><Variable>v</Variable><PollingTimeMs>10</PollingTimeMs>"),
         "CCmdIOPInputToVariablePermanently: Invalid IOP-Input none or failed to read"},
        {named("CCmdIOPInputTiesVariablePermanently",
               "<Name>ai</Name><Variable>v</Variable><PollingTimeMs>x</PollingTimeMs><InitialValue>0</InitialValue>"
               "<RangeMin>0</RangeMin><RangeMax>9</RangeMax>"),
         "CCmdIOPInputTiesVariablePermanently: PollingTimeMs-Variable: x not defined!"},
    };
    for (const Case& c : cases) {
        // Assigning over the fake clears an earlier refusal and keeps its address, so the pointer
        // registered with the manager stays good.
        stepper_ = FakeStepper();
        digitalOut_.accept = analogOut_.accept = analog_.accept = true;
        if (c.arrange) c.arrange(*this);
        // A new capture for each case, so a text written by an earlier row cannot satisfy a later
        // one.
        testsupport::TraceCapture trace;
        EXPECT_FALSE(run(c.command)) << c.text;
        EXPECT_TRUE(trace.contains(c.text)) << c.text << "\n" << trace.text();
    }
}

// The text of Steps is first taken as a variable name and only then as a number. A text that is
// neither gives 0 and a trace message, but does not fail the command.
TEST_F(IOPCommands, StepperMotionsTakeTheirNumbersFromVariablesOrText) {
    struct Case {
        std::string steps;
        std::map<std::string, double> variables;
        int32_t prepared;
        // True when the trace has to say that the variable abc is not defined.
        bool undefined;
    };
    // "120abc" yields its leading digits, 120. The variable abc at -7.9 is cut towards zero to -7.
    // A variable named "100" holding 5 wins over the number 100. A number too large for 32 bits is
    // clamped to INT32_MAX.
    const Case cases[] = {
        {"120abc", {}, 120, false},
        {"abc", {}, 0, true},
        {"abc", {{"abc", -7.9}}, -7, false},
        {"100", {{"100", 5}}, 5, false},
        {"99999999999", {}, INT32_MAX, false},
    };
    for (const Case& c : cases) {
        stepper_ = FakeStepper();
        // Set after the reset above, which would otherwise put it back to 0. The value has to come
        // back as 12 in the variable "rest".
        stepper_.stepsAfter = 12;
        testsupport::TraceCapture trace;
        // A copy, because run overwrites the map with the session's variables and the case is
        // constant.
        std::map<std::string, double> variables = c.variables;
        EXPECT_TRUE(run(element("CCmdIOPStepperMoveToSensor",
                                "<StepperName>st</StepperName><Steps>" + c.steps +
                                    "</Steps><EndCondition>NegativeEdge</EndCondition><DigitalInput>di</DigitalInput>"
                                    "<RemainingStepsToSensor>rest</RemainingStepsToSensor>"),
                        &variables))
            << c.steps;
        // Comparing the whole list also checks that the motion was prepared exactly once.
        ASSERT_EQ(stepper_.prepared, std::vector<int32_t>{c.prepared}) << c.steps;
        // The text NegativeEdge reaches the stepper as 2.
        EXPECT_EQ(stepper_.lastEndCondition, 2);
        // The name "di" has to be resolved to the very object that was registered.
        EXPECT_EQ(stepper_.lastSensor, &digital_);
        EXPECT_EQ(variables["rest"], 12.0);
        EXPECT_EQ(c.undefined, trace.contains("Steps-Variable: abc not defined!")) << c.steps;
    }
    // Backwards by "QuaterSteps"; an end condition text that is none of the three is none.
    stepper_ = FakeStepper();
    EXPECT_TRUE(run(element("CCmdIOPStepperMove",
                            "<Name>st</Name><QuaterSteps>200</QuaterSteps><MotionMode>x"
                            "</MotionMode><Forward>0</Forward><EndCondition>Positive"
                            "</EndCondition><DigitalInput/>")));
    // Forward is 0, so the 200 steps are prepared with a negative sign.
    EXPECT_EQ(stepper_.prepared, std::vector<int32_t>{-200});
    // This command goes on without an end condition, whereas the move to a sensor fails when its
    // text is empty.
    EXPECT_EQ(stepper_.lastEndCondition, 0);
    EXPECT_EQ(stepper_.endConditionsCleared, 1);
}

// The motion is prepared and accepted, but no completion comes, so only the advanced ticks can end
// the script, and they have to end it as a failure.
TEST_F(IOPCommands, AMotionWithoutCompletionTimesOut) {
    stepper_.callsBack = false;
    testsupport::TraceCapture trace;
    std::map<std::string, double> variables;
    EXPECT_FALSE(run(element("CCmdIOPStepperExecuteMotion",
                             "<StepperName>st</StepperName><Steps>8</Steps><MaxTimeUs>4000</MaxTimeUs>"),
                     &variables, 501));
    EXPECT_TRUE(trace.contains("CCmdIOPStepperExecuteMotion: Stepper: st reached timeout!"));
    // MaxTimeUs is passed on to the stepper's preparation unchanged.
    EXPECT_EQ(stepper_.budget, 4000);
}

// One script chains several commands, so each of them has to succeed for the run to succeed, and
// they share one set of variables.
TEST_F(IOPCommands, PointsAreSetAndReadThroughVariables) {
    std::map<std::string, double> variables{{"v", 3.9}};
    EXPECT_TRUE(run(element("CCmdIOPVariableToAnalogOutput", "<Name>ao</Name><Variable>v</Variable>") +
                        element("CCmdIOPDigitalOutputSetValue", "<Name>do</Name><Value>1</Value>") +
                        element("CCmdIOPRangesToVariables",
                                "<Name>do</Name><VariableMinRange>lo</VariableMinRange>"
                                "<VariableMaxRange>hi</VariableMaxRange>") +
                        element("CCmdIOPAnalogInputToVariable", "<Name>ai</Name><Variable>a</Variable>") +
                        element("CCmdIOPDigitalInputToVariableEx",
                                "<Name>di</Name><Variable>d</Variable><Enable>1</Enable><Startup>0</Startup>"
                                "<Disable>1</Disable>") +
                        element("CCmdIOPInputOrOutputPointExists", "<Name>ai</Name>"),
                    &variables));
    // The variable's 3.9 is cut to 3, not rounded to 4.
    EXPECT_EQ(analogOut_.value, 3u);
    EXPECT_EQ(digitalOut_.value, 1u);
    EXPECT_EQ(variables["lo"], 0.0);
    // The limits come from the digital output's own range of 0 to 143, so the range command works
    // on outputs as well.
    EXPECT_EQ(variables["hi"], 143.0);
    EXPECT_EQ(variables["a"], 0.0);
    // Of the three switches only Startup is 0, and it is the initialization that is left out,
    // while start still runs once.
    EXPECT_EQ(digital_.initializations, 0);
    EXPECT_EQ(digital_.starts, 1);
    EXPECT_GE(digital_.stops, 1);  // the cancel at the end of the script
    // A point that does not exist makes the script fail, so a script can use this command as a
    // check.
    EXPECT_FALSE(run(element("CCmdIOPInputOrOutputPointExists", "<Name>nothing</Name>")));
}

TEST_F(IOPCommands, CheckValuePollsUntilTheTimeOut) {
    const std::string check = element("CCmdIOPDigitalInputCheckValue",
                                      "<TimeoutMs>100</TimeoutMs><Name>di</Name><Value>1</Value>"
                                      "<PollingTimeMs>30</PollingTimeMs>");
    // The input reads 0 and the script waits for 1, so it fails once the ticks have gone by.
    EXPECT_FALSE(run(check, nullptr, 20));
    digital_.value = 1;
    // No ticks are advanced, so a value that already matches has to be found by the first read,
    // without waiting for a polling period.
    EXPECT_TRUE(run(check));
    digital_.value = 0;
    // With a time-out of 0 the command reads once and fails at once. No ticks are given, so a
    // command that waited for its period of 30 would report no outcome.
    EXPECT_FALSE(
        run(element("CCmdIOPDigitalInputCheckValue",
                    "<TimeoutMs>0</TimeoutMs><Name>di</Name><Value>1</Value><PollingTimeMs>30</PollingTimeMs>")));
    // A period of 0 with a time-out polls every millisecond (one tick) instead of ending the process.
    testsupport::TraceCapture trace;
    EXPECT_FALSE(run(element("CCmdIOPDigitalInputCheckValue",
                             "<TimeoutMs>3</TimeoutMs><Name>di</Name><Value>1</Value><PollingTimeMs>0</PollingTimeMs>"),
                     nullptr, 10));
}

// The analog input reads 140, outside the range 0 to 60 given in the script, and the variable is
// expected to hold the initial value 50. The raw reading must not be copied into it.
TEST_F(IOPCommands, InputsStayTiedToVariablesWhileTheScriptRuns) {
    analog_.value = 140;
    std::map<std::string, double> variables;
    EXPECT_TRUE(run(element("CCmdIOPInputTiesVariablePermanently",
                            "<Name>ai</Name><Variable>count</Variable><PollingTimeMs>0</PollingTimeMs>"
                            "<InitialValue>50</InitialValue><RangeMin>0</RangeMin><RangeMax>60</RangeMax>"),
                    &variables));
    EXPECT_EQ(variables["count"], 50.0);
}

TEST_F(IOPCommands, PollingPeriodsOutsideTheTimerAreTamed) {
    testsupport::TraceCapture trace;
    // Sets the level at which the clamping message is written, so that the capture can find it.
    CMDI::trace.source().setThreshold(TCSI::TL_WARNING);
    std::map<std::string, double> variables{{"period", 0.5}};
    // A period variable between 0 and 1 counts as 0; one beyond the timer is clamped.
    EXPECT_TRUE(run(element("CCmdIOPInputToVariablePermanently",
                            "<Name>ai</Name><Variable>a</Variable><PollingTimeMs>period</PollingTimeMs>") +
                        element("CCmdSetVariable", "<Name>period</Name><Value>0.25</Value>") +
                        element("CCmdIOPInputToVariablePermanently",
                                "<Name>di</Name><Variable>d</Variable><PollingTimeMs>100000</PollingTimeMs>"),
                    &variables));
    // The trace source is shared by the whole process, so its threshold is put back before the
    // checks. Otherwise later tests would run with the changed level.
    CMDI::trace.source().resetThreshold();
    // 65535 is the largest 16-bit value. The script still succeeds, as the long period is
    // shortened and not refused.
    EXPECT_TRUE(trace.contains("polling period of 100000 ms taken as 65535 ms")) << trace.text();
    EXPECT_EQ(variables["a"], 0.0);
    EXPECT_EQ(variables["d"], 0.0);
}

// Does not use run, because the input has to change while the script is still waiting, and run
// only returns after the script has ended.
TEST_F(IOPCommands, ANegativePeriodTiesADigitalInputByItsChanges) {
    // The tie lasts while a later command waits; the input changes meanwhile.
    CCmdExecuter* executer = nullptr;
    threads_.runOn(thread_, [&] {
        executer = new CCmdExecuter(nullptr);
        EXPECT_TRUE(executer->loadString(
            wrap(element("CCmdIOPInputToVariablePermanently",
                         "<Name>di</Name><Variable>d</Variable><PollingTimeMs>-1</PollingTimeMs>") +
                 element("CCmdWait", "<TimeoutMs>1000</TimeoutMs>"))));
    });
    ExecuterClient client;
    executer->run(&client, false);
    threads_.drain();
    // With a period of -1 the command registers a callback at the input instead of polling. An
    // ASSERT stops the test here, because the change below depends on that callback.
    ASSERT_NE(digital_.callback, nullptr);
    digital_.change(1);
    // The change is worked off before the variable is read. No ticks are advanced, so the new
    // value can only have come through the callback.
    threads_.drain();
    // Differs from both input states, so a variable that was not found cannot pass for a reading.
    double value = -1;
    threads_.runOn(thread_, [&] { executer->getSession()->getVariableContext(false)->getVariable("d", value); });
    EXPECT_EQ(value, 1.0);
    // Ends the script in the middle of its wait of 1000 ms. The tie has to be undone on this path
    // too, which the last check confirms.
    executer->terminate();
    threads_.drain();
    EXPECT_EQ(digital_.callback, nullptr);  // let go at the end of the script
}

namespace {

// Copies the fields out of the message, so the test can check them after the handler has returned.
class TimingReceiver : public IOPI::CMsgIOPStepperTiming::CMsgIOPStepperTimingReceiver {
public:
    void onMsgIOPStepperTiming(const IOPI::CMsgIOPStepperTiming& message) override {
        name = message.getStepperName();
        times = message.getSteppingTimesUs();
    }
    std::string name;
    std::vector<int32_t> times;
};

}  // namespace

// First creates both message classes by name from the pooled and the heap factory, then sends one
// timing message from another thread to check that its fields arrive.
TEST_F(IOPCommands, TheIOMessagesAreCreatedByNameAndCarryTheirFields) {
    for (const char* name : {"CMsgIOPBobbinRecognition", "CMsgIOPStepperTiming"}) {
        // The cast gives null for an unknown name as well as for an object that is not a message,
        // so the checks below cover both.
        auto* pooled = dynamic_cast<MSGI::IMessage*>(MSGI::IMsgFactory::instance().create(name));
        auto* heap = dynamic_cast<MSGI::IMessage*>(MSGI::IMsgFactoryNotPooled::instance().create(name));
        ASSERT_NE(pooled, nullptr) << name;
        ASSERT_NE(heap, nullptr) << name;
        EXPECT_TRUE(pooled->isPooled());
        EXPECT_FALSE(heap->isPooled());
        // Takes one reference on each message and gives it back, so the test keeps none. The
        // pointers must not be used after the release.
        for (MSGI::IMessage* m : {pooled, heap}) {
            m->addRef();
            m->release();
        }
    }
    std::unique_ptr<TimingReceiver> receiver;
    // The receiver is made on the script thread while the sender lives on a thread of its own, so
    // the message has to cross from one to the other.
    threads_.runOn(thread_, [&] { receiver = std::make_unique<TimingReceiver>(); });
    threads_.runOn(threads_.thread("Sender"), [] {
        IOPI::CMsgIOPStepperTiming::CMsgIOPStepperTimingSender sender;
        sender.send("stTest", {500, 400, 500, 400, 500, 400});
    });
    // The message is delivered during this call, so the receiver's fields may only be read after
    // it.
    threads_.drain();
    EXPECT_EQ(receiver->name, "stTest");
    EXPECT_EQ(receiver->times.size(), 6u);
    // Destroyed on the thread that created it, instead of by the unique_ptr on the test's thread
    // when the test ends.
    threads_.runOn(thread_, [&] { receiver.reset(); });
}

}  // namespace iopi_tests
