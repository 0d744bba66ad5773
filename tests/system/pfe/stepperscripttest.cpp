// Scripts move an emulated stepper: a strategy from a strategy file, a motion
// of 8 steps read back through an analog input on the position, a motion to
// a sensor computed from the position, and the failures that leave the
// process up for the next script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/cmdiregistration.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "iopi/iopiregistration.h"
#include "iopmgr/ciopointmgr.h"
#include "pfetestsupport.h"
#include "platform/registrystore.h"
#include "support/scriptoutcome.h"
#include "support/tempdir.h"
#include "support/tracecapture.h"

namespace pfe_tests {

using namespace pfetest;

namespace {

using Client = testsupport::ScriptOutcome;

// Scripts choose a strategy by the name of an inner element, here "Default"; "Test" is only the
// name of the outer root. Table 0 has to be set before the element that uses it, as the children
// apply in order.
const char* const kStrategies =
    "<root><CStepperRampStrategyRoot><StrategyName>Test</StrategyName><Strategies>"
    "<Element v=\"CStepperRampStrategyRoot\"><StrategyName>Default</StrategyName><Strategies>"
    "<Element v=\"CStepperRampStrategySetCalculatedCurrentTable\"><StrategyName>Table</StrategyName>"
    "<TableIdx>0</TableIdx><CurrentFactor>1</CurrentFactor></Element>"
    "<Element "
    "v=\"CStepperRampStrategyUseCurrentTable\"><StrategyName>Use</StrategyName><TableIdx>0</TableIdx></Element>"
    "<Element v=\"CStepperRampStrategyUseStepDivisor\"><StrategyName>Div</StrategyName><StepDivisor>1</StepDivisor>"
    "</Element>"
    "<Element v=\"CStepperRampStrategyCalculatedRamp\"><StrategyName>Ramp</StrategyName><MinStepUs>300</MinStepUs>"
    "<MaxStepUs>1000</MaxStepUs></Element>"
    "</Strategies></Element>"
    "</Strategies></CStepperRampStrategyRoot></root>";

class StepperScripts : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        // The creators must be registered before run() loads a script, because the commands are
        // named there only as text.
        pfetest::registerScriptCreators();
        std::filesystem::create_directory(dir_.path() + "/AppData");
        // The strategy file goes into "AppData" beside the "prog" path given to the factory, and
        // scripts name it without a folder.
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/prog"));
        dir_.write("AppData/Strategies.xml", kStrategies);
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        // The second script of a test relies on where the first one left the stepper, so the very
        // first must start at 0 and not at a saved position.
        platform::RegistryStore::instance().deleteValue("Software\\Corvane\\Tqx\\PFE\\Expressions\\stTest", "Value");
        scripts_ = threads_.thread("Scripts", 25);
        PFE::CExpression *stepper = nullptr, *position = nullptr, *sensor = nullptr;
        // All three expressions are made in one go inside on(). The position and the sensor only
        // refer to "stTest", so they have no state of their own and follow each step.
        on([&] {
            stepper = expr("StepperOutputPoint", {{"PointId", str("stTest")},
                                                  {"Description", str("test stepper")},
                                                  {"RangeMin", uns(0)},
                                                  {"RangeMax", uns(100)},
                                                  {"SynchStep", uns(0)},
                                                  {"Reduction", flt(1)},
                                                  {"InitialValue", flt(0)},
                                                  {"MinValue", flt(-100)},
                                                  {"MaxValue", flt(100)}});
            // The position in hundredths.
            position =
                expr("AnalogInputPoint",
                     {{"PointId", str("aiTestPosition")},
                      {"Description", str("position")},
                      {"RangeMin", uns(0)},
                      {"RangeMax", uns(100000)}},
                     {{"Value", expr("Multiplication", {}, {{"FactorA", ref("stTest")}, {"FactorB", constant(100)}})}});
            // High from 4.5 units on.
            sensor = expr("DigitalInputPoint",
                          {{"PointId", str("diTestSensor")},
                           {"Description", str("sensor")},
                           {"RangeMin", uns(0)},
                           {"RangeMax", uns(1)}},
                          {{"Value", expr("AGreaterThanBComparsion", {},
                                          {{"AValue", ref("stTest")}, {"BValue", constant(4.4)}})}});
        });
        // The names given here are the ones ref() looked for. The sensor's limit of 4.4 lies
        // between step 17 (4.25) and step 18 (4.5), so rounding cannot move the edge to another
        // step.
        build({{"stTest", stepper}, {"aiTestPosition", position}, {"diTestSensor", sensor}});
    }
    void TearDown() override {
        // The reverse of SetUp(): the network first, then the manager of its points, and the file
        // factory last.
        NetworkTest::TearDown();
        IOPI::IIOPointMGR::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
    }

    // Runs the commands as one script; true on success; the session's variables into variables.
    bool run(const std::string& commands, std::map<std::string, double>* variables = nullptr) {
        // The executer is created, loaded and read on the script thread, while run() and
        // terminate() are called from the test body. It is not deleted here; terminate() ends its
        // use, so the pointer must not be touched afterwards.
        CMDI::CCmdExecuter* executer = nullptr;
        bool loaded = false;
        threads_.runOn(scripts_, [&] {
            executer = new CMDI::CCmdExecuter(nullptr);
            loaded = executer->loadString("<root><CCmdComposite><Commands>" + commands +
                                          "</Commands></CCmdComposite></root>");
        });
        EXPECT_TRUE(loaded);
        Client client;
        // The client lives on this stack frame, so the script has to report its outcome before the
        // function returns.
        executer->run(&client, false);
        // Several rounds give commands that queue further work the chance to finish. A script that
        // needed more would show up in the outcome check below, with a sum of 0.
        for (int i = 0; i < 4; ++i) threads_.drain();
        if (variables != nullptr) {
            threads_.runOn(scripts_, [&] {
                // A session may have no variable context, and then the caller's map stays as it
                // was. Otherwise its whole content is replaced, not merged. This has to happen
                // before terminate().
                if (auto* context = executer->getSession()->getVariableContext(false))
                    *variables = context->getVariables();
            });
        }
        // Exactly one outcome is expected; none or two would make the result below meaningless.
        EXPECT_EQ(client.successes + client.failures, 1) << commands;
        const bool ok = client.successes == 1;
        executer->terminate();
        threads_.drain();
        return ok;
    }
    // The strategy is looked up in the file by name when the command runs, so a wrong name or file
    // fails the script and not its loading.
    static std::string strategy(const std::string& name, const std::string& file = "Strategies.xml") {
        return "<Element v=\"CCmdIOPStepperSetMotionStrategy\"><StepperName>stTest</StepperName><FileName>" + file +
               "</FileName><StrategyName>" + name + "</StrategyName></Element>";
    }
    // A negative number of steps moves the stepper back.
    static std::string motion(int steps) {
        return "<Element v=\"CCmdIOPStepperExecuteMotion\"><StepperName>stTest</StepperName><Steps>" +
               std::to_string(steps) + "</Steps><MaxTimeUs>0</MaxTimeUs></Element>";
    }
    // The steps are the most the motion may take when the edge does not come. The distance to the
    // edge is stored in the variable "rest", negative once the stepper has passed it.
    static std::string toSensor(const std::string& steps, const std::string& sensor,
                                const char* edge = "PositiveEdge") {
        return std::string("<Element v=\"CCmdIOPStepperMoveToSensor\"><StepperName>stTest</StepperName><Steps>") +
               steps + "</Steps><EndCondition>" + edge + "</EndCondition><DigitalInput>" + sensor +
               "</DigitalInput><RemainingStepsToSensor>rest</RemainingStepsToSensor></Element>";
    }
    // Always writes to "pos", in hundredths of a unit: 2.0 units read as 200. A second reading in
    // the same script needs a command of its own, or it would overwrite the first.
    static std::string readPosition() {
        return "<Element v=\"CCmdIOPAnalogInputToVariable\"><Name>aiTestPosition</Name><Variable>pos</Variable>"
               "</Element>";
    }

    testsupport::TempDir dir_;
    // The thread on which scripts are loaded and their variables read.
    OMThread* scripts_ = nullptr;
};

}  // namespace

TEST_F(StepperScripts, AStrategyFromAFileMovesTheStepperAndTheInputFollows) {
    std::map<std::string, double> variables;
    testsupport::TraceCapture trace;
    // The trace is added to the message because a failed script explains itself only there.
    ASSERT_TRUE(run(strategy("Default") + motion(8) + readPosition(), &variables)) << trace.text();
    EXPECT_EQ(variables["pos"], 200.0);  // 8 full steps of a quarter unit

    // To the sensor at 4.5 units (step 10 from here), then the ramp-down.
    ASSERT_TRUE(run(strategy("Default") + toSensor("100", "diTestSensor") + readPosition(), &variables));
    // A step is 25 hundredths, and the edge is at step 18, the 8 steps made before plus 10. A
    // final reading of 575 would give 23 - 18 = 5 steps after the edge.
    const int after = static_cast<int>(variables["pos"]) / 25 - 18;
    EXPECT_GT(after, 0);
    // The command reports the same distance with a minus sign, in agreement with the position read
    // back.
    EXPECT_EQ(variables["rest"], -after);
}

TEST_F(StepperScripts, BadScriptsFailWithTheirTextAndTheNextOneRuns) {
    struct Case {
        std::string commands;
        std::string text;
    };
    // The cases fail at different points: an unknown stepper, an unknown strategy name, a file
    // that cannot be used, and a motion refused because its end condition has no sensor.
    const Case cases[] = {
        {"<Element v=\"CCmdIOPStepperExecuteMotion\"><StepperName>stNone</StepperName><Steps>8</Steps>"
         "<MaxTimeUs>0</MaxTimeUs></Element>",
         "CCmdIOPStepperExecuteMotion: Invalid Stepper stNone"},
        {strategy("Nothing"), "CCmdIOPStepperSetMotionStrategy: Invalid Stepper Strategy Nothing"},
        {strategy("Default", "Broken.xml"), "CCmdIOPStepperSetMotionStrategy: Invalid Stepper StrategyFile Broken.xml"},
        {strategy("Default") + toSensor("10", "diNoSuchSensor"),
         "CCmdIOPStepperMoveToSensor: doExecuteMotion for Stepper stTest failed"},
    };
    // A pattern table of one value where it needs 8.
    std::string broken = kStrategies;
    // The 12 is the length of the tag, so the bad element lands at the start of the outer list.
    // "Default" remains intact behind it, yet the command must reject the file as a whole.
    broken.insert(broken.find("<Strategies>") + 12,
                  "<Element v=\"CStepperRampStrategySetPatternTableLindar\"><StrategyName>Broken</StrategyName>"
                  "<TableIdx>0</TableIdx><Pattern><e>1</e></Pattern></Element>");
    dir_.write("AppData/Broken.xml", broken);
    for (const Case& c : cases) {
        // A new capture for each case, so a text left by an earlier case cannot satisfy this one.
        testsupport::TraceCapture trace;
        EXPECT_FALSE(run(c.commands)) << c.text;
        EXPECT_TRUE(trace.contains(c.text)) << trace.text();
        std::map<std::string, double> variables;
        // The same process and the same stepper must still work after each failure, and the good
        // file must load again.
        EXPECT_TRUE(run(strategy("Default") + motion(4) + readPosition(), &variables));
    }
}

TEST_F(StepperScripts, TheAuthoredStrategyFileServesScriptsOutOfTheBox) {
    // The file is copied from the source tree into the folder where scripts look for it. A change
    // to that file can therefore break this test, which needs the strategies "Default" and "Slow"
    // in it.
    std::filesystem::copy_file(std::string(TQX_APPDATA_SOURCE) + "/StepperStrategies.xml",
                               dir_.path() + "/AppData/StepperStrategies.xml");
    std::map<std::string, double> variables;
    // All of it is one script, so the strategy changes between two motions of the same session.
    // The second reading goes to "back" to keep "pos".
    ASSERT_TRUE(
        run(strategy("Default", "StepperStrategies.xml") + motion(8) + readPosition() +
                strategy("Slow", "StepperStrategies.xml") + motion(-4) +
                "<Element v=\"CCmdIOPAnalogInputToVariable\"><Name>aiTestPosition</Name><Variable>back</Variable>"
                "</Element>",
            &variables));
    EXPECT_EQ(variables["pos"], 200.0);
    // 8 steps forward and 4 back leave 4 steps, which is 1.0 unit or 100 hundredths.
    EXPECT_EQ(variables["back"], 100.0);
}

}  // namespace pfe_tests
