// The authored emulated machine (data/AppData/EmulatedMachine1.xml): it reads
// and resolves, every point the machine's packages look up exists, and the
// main shaft turns at the rpm written to the motor.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cmdi/ccmdexecuter.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "cmdi/cmdiregistration.h"
#include "iopi/iopiregistration.h"
#include "iopi/ianaloginput.h"
#include "iopi/ianalogoutput.h"
#include "iopi/idigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiicdevice.h"
#include "iopi/iinterruptcb.h"
#include "iopi/iiopointmgr.h"
#include "iopi/imachineposition.h"
#include "iopi/istepper.h"
#include "iopi/istreamreader.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"
#include "iopmgr/ciopointmgr.h"
#include "pfe/cderivation.h"
#include "pfe/cexpression.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/cinputexpression.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pfe/crotor.h"
#include "pfe/csimiicdevice.h"
#include "pfe/pfetrace.h"
#include "pfei/cmsgpfechangeitemvalue.h"
#include "platform/registrystore.h"
#include "pfetestsupport.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"

namespace pfe_tests {

namespace {

// Reads the file in binary mode, so the line ends stay as they are. A file that cannot be opened
// gives an empty string, which SetUp() turns into a failure.
std::string readAuthoredNamespace() {
    std::ifstream in(std::string(TQX_APPDATA_SOURCE) + "/EmulatedMachine1.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Records the position events: how many came, and the position and direction of the last one.
class Positions : public IOPI::IInterruptCB {
public:
    void onInterrupt() override {}
    void onInterruptData(int32_t position, bool forward) override {
        ++events;
        lastForward = forward;
        last = position;
    }
    int events = 0;
    int32_t last = -1;
    bool lastForward = false;
};

// Loads the machine afresh for each test. The expressions live on their own PFE thread, and work
// on them is sent there with runOn(); the points are reached through the global IO-point manager.
class EmulatedMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A registry-free start.
        platform::RegistryStore& store = platform::RegistryStore::instance();
        // A value kept in the registry from an earlier run could replace the starting value from
        // the file, so the stored ones are removed before the namespace is loaded.
        for (const char* key : {"MainShaftRotor", "HandwheelTurn_In", "aoMainMotor", "MainShaftBlocked_In",
                                "MainMotorOverload_In", "doMainMotorDirection", "DqpFabricX_In", "DqpFabricY_In"}) {
            store.deleteValue(std::string("Software\\Corvane\\Tqx\\PFE\\Expressions\\") + key, "Value");
        }
        // The manager must be in place before the namespace is loaded, because the machine's
        // points are registered with it.
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        pfe_ = threads_.thread("PFE", 15);
        const std::string text = readAuthoredNamespace();
        ASSERT_FALSE(text.empty());
        threads_.runOn(pfe_, [&] {
            space_ = std::make_unique<PFE::CExpressionNamespace>();
            space_->loadText(text, "EmulatedMachine1.xml");
            space_->resolve();
        });
    }
    void TearDown() override {
        // The namespace is destroyed on the thread that built it, and before the manager that
        // knows its points.
        threads_.runOn(pfe_, [&] { space_.reset(); });
        IOPI::IIOPointMGR::deleteInstance();
    }
    IOPI::IIOPoint* point(const char* name) { return IOPI::IIOPointMGR::getInstance()->getIOPoint(name); }
    PFE::CExpression* top(const char* name) { return space_->getExpressions().at(name); }
    // Runs n ticks in one go on the PFE thread without waiting for real time. In each round the
    // rotor moves first, so the derivation works on the new angle. The casts are unchecked: the
    // two names must keep denoting a rotor and a derivation.
    void tick(int n) {
        auto* rotor = static_cast<PFE::CRotor*>(top("MainShaftRotor"));
        auto* motion = static_cast<PFE::CDerivation*>(top("ShaftMotion"));
        threads_.runOn(pfe_, [&] {
            for (int i = 0; i < n; ++i) {
                rotor->tick();
                motion->tick();
            }
        });
    }
    uint32_t digital(const char* name) {
        uint32_t value = 0;
        // The converted point is used without a check, so the name must belong to a digital input.
        IOPI::IDigitalInput::fromIOPoint(point(name))->getValue(value);
        return value;
    }
    uint32_t analog(const char* name) {
        uint32_t value = 0;
        IOPI::IAnalogInput::fromIOPoint(point(name))->getValue(value, 1);
        return value;
    }
    void setItem(const char* key, double value) {
        // An item of another kind fails the test under its name. The ASSERT leaves only this
        // helper, so the calling test goes on with the item unchanged.
        auto* item = dynamic_cast<PFE::CInputExpression*>(top(key));
        ASSERT_NE(item, nullptr) << key;
        threads_.runOn(pfe_, [&] { item->changeValue(value); });
    }

    // Declared before space_ and therefore destroyed after it, so the PFE thread outlives the
    // expressions.
    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    std::unique_ptr<PFE::CExpressionNamespace> space_;
};

}  // namespace

TEST_F(EmulatedMachineTest, EveryPointOfTheMachineRegistersAndTheShaftStartsAtTopDeadCentre) {
    for (const char* name : {"diSpeed2", "diUmsAbDirection", "diScActivationKey", "diScActivationFootControl",
                             "diScActivationMainMotor", "diPowerDownDetection"}) {
        // A result other than null shows both that the point was registered and that it is of the
        // expected kind.
        EXPECT_NE(IOPI::IDigitalInput::fromIOPoint(point(name)), nullptr) << name;
    }
    for (const char* name : {"doMainMotorDirection", "doMainMotorBrake", "doMainMotorSpeedLow", "doLowSpeedHighCurrent",
                             "doMainMotorHighCurrent", "doScFlipflopClock", "doScMonoflopClock"}) {
        EXPECT_NE(IOPI::IDigitalOutput::fromIOPoint(point(name)), nullptr) << name;
    }
    EXPECT_NE(IOPI::IAnalogOutput::fromIOPoint(point("aoMainMotor")), nullptr);
    EXPECT_NE(IOPI::IAnalogInput::fromIOPoint(point("aiMainMotorCurrent")), nullptr);
    IOPI::IMachinePosition* position = IOPI::IMachinePosition::fromIOPoint(point("IO_MachinePosition"));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(point("IO_IicDevice"), nullptr);  // registered by the emulator, not by the namespace
    EXPECT_EQ(top("ShaftAngle")->getLastValue(), 0.0);
    int32_t at = -1;
    position->getPosition(at);
    EXPECT_EQ(at, 0);
    EXPECT_EQ(digital("diSpeed2"), 0u);
    EXPECT_EQ(digital("diScActivationMainMotor"), 1u);
    // The reading with the motor at rest. The next test measures the drop from it: 120 less at
    // 1200 rpm, and a further 1800 less under overload.
    EXPECT_EQ(analog("aiMainMotorCurrent"), 2916u);
}

TEST_F(EmulatedMachineTest, TheShaftTurnsAtTheWrittenRpmAndStandsWhenBlocked) {
    IOPI::IMachinePosition* position = IOPI::IMachinePosition::fromIOPoint(point("IO_MachinePosition"));
    Positions positions;
    position->setPositionCB(&positions);
    position->enablePositionEvent(72);
    // 0.2 turn per tick at 20 turns per second means that one tick stands for 10 ms.
    IOPI::IAnalogOutput::fromIOPoint(point("aoMainMotor"))->setValue(1200);  // 20 turns per second
    tick(11);                                                   // the first tick arms the rotor; then 0.2 turn per tick
    EXPECT_NEAR(top("ShaftAngle")->getLastValue(), 0.0, 1e-9);  // ten ticks: two whole turns
    EXPECT_EQ(digital("diSpeed2"), 1200u);
    EXPECT_EQ(digital("diUmsAbDirection"), 1u);
    EXPECT_NEAR(analog("aiMainMotorCurrent"), 2796u, 1u);
    // Position 72 of 144 is half a turn, which the steps of 0.2 turn jump over from 0.4 to 0.6.
    // The event therefore has to come from passing the position, not from standing on it.
    EXPECT_EQ(positions.events, 2);  // 72 passed once per turn, forwards
    EXPECT_TRUE(positions.lastForward);

    // No tick follows: the current is recalculated as soon as the item changes.
    setItem("MainMotorOverload_In", 1);
    EXPECT_NEAR(analog("aiMainMotorCurrent"), 2796u - 1800u, 1u);
    // The motor is still told to run at 1200 rpm, so the speed of 0 comes from the blocked shaft
    // alone. The direction input reads 0 at a standstill too.
    setItem("MainShaftBlocked_In", 1);
    tick(3);
    EXPECT_EQ(digital("diSpeed2"), 0u);
    EXPECT_EQ(digital("diUmsAbDirection"), 0u);

    // Reverse: the direction output turns the shaft backwards.
    setItem("MainShaftBlocked_In", 0);
    IOPI::IDigitalOutput::fromIOPoint(point("doMainMotorDirection"))->setValue(0);
    IOPI::IAnalogOutput::fromIOPoint(point("aoMainMotor"))->setValue(600);
    tick(2);
    // The speed carries no sign. As direction 0 also stands for a shaft at rest, only both values
    // together show that it turns backwards.
    EXPECT_EQ(digital("diSpeed2"), 600u);
    EXPECT_EQ(digital("diUmsAbDirection"), 0u);
    // The callback is a local object, so it is withdrawn before it goes out of scope.
    position->setPositionCB(nullptr);
}

TEST_F(EmulatedMachineTest, TurningTheHandWheelTurnsTheShaft) {
    IOPI::IMachinePosition* position = IOPI::IMachinePosition::fromIOPoint(point("IO_MachinePosition"));
    Positions positions;
    position->setPositionCB(&positions);
    position->enablePositionEvent(72);
    // 0.75 turn is position 0.75 * 144 = 108. Going there forwards would take three quarters of a
    // turn and pass 72; going backwards takes one quarter and does not, hence no event.
    setItem("HandwheelTurn_In", 0.75);  // the shorter way: backwards to 108
    int32_t at = -1;
    position->getPosition(at);
    EXPECT_EQ(at, 108);
    EXPECT_EQ(positions.events, 0);
    // 0.4 * 144 = 57.6, so the way down from 108 passes 72. The 0.55 below is 79.2, which leads
    // back over it.
    setItem("HandwheelTurn_In", 0.4);  // backwards across 72
    EXPECT_EQ(positions.events, 1);
    EXPECT_FALSE(positions.lastForward);
    setItem("HandwheelTurn_In", 0.55);  // forwards across 72
    EXPECT_EQ(positions.events, 2);
    EXPECT_TRUE(positions.lastForward);
    EXPECT_NEAR(top("Handwheel_Out")->getLastValue(), 0.55, 1e-12);
    position->setPositionCB(nullptr);
}

TEST_F(EmulatedMachineTest, TheSteppersOfTheAxesExistWithTheirTravel) {
    struct Case {
        const char* name;
        uint32_t fullSteps;
    };
    for (const Case& c : {Case{"stFabricFeedX", 48}, Case{"stFabricFeedY", 100}, Case{"stNeedlePositionX", 90},
                          Case{"stPresserFoot", 200}, Case{"stThreadTension", 2394}}) {
        IOPI::IStepper* stepper = IOPI::IStepper::fromIOPoint(point(c.name));
        ASSERT_NE(stepper, nullptr) << c.name;
        // The range of a stepper is its travel in full steps, so only the difference counts and
        // not where the range starts.
        EXPECT_EQ(stepper->getRangeMax() - stepper->getRangeMin(), c.fullSteps) << c.name;
    }
    auto* position = dynamic_cast<IOPI::INumericIOPoint*>(point("IO_MachinePosition"));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->getRangeMin(), 0u);
    // One turn has 144 positions, numbered from 0 to 143.
    EXPECT_EQ(position->getRangeMax(), 143u);
}

TEST_F(EmulatedMachineTest, TheBrakeItemFollowsItsOutput) {
    platform::RegistryStore::instance().deleteValue("Software\\Corvane\\Tqx\\PFE\\Expressions\\doMainMotorBrake",
                                                    "Value");
    IOPI::IDigitalOutput* brake = IOPI::IDigitalOutput::fromIOPoint(point("doMainMotorBrake"));
    ASSERT_NE(brake, nullptr);
    EXPECT_TRUE(brake->setValue(1));
    // The item follows the output at once; no tick is needed.
    EXPECT_EQ(top("doMainMotorBrake_Out")->getLastValue(), 1.0);
    EXPECT_TRUE(brake->setValue(0));
    EXPECT_EQ(top("doMainMotorBrake_Out")->getLastValue(), 0.0);
}

TEST_F(EmulatedMachineTest, ThePeripheralLinesExistAndAnswerWhenAttached) {
    IOPI::IUartDevice* module = IOPI::IUartDevice::fromIOPoint(point("uartEmbroidery"));
    IOPI::IUartDevice* foot = IOPI::IUartDevice::fromIOPoint(point("uartDqp"));
    IOPI::IIicDevice* lowerThread = IOPI::IIicDevice::fromIOPoint(point("iicLowerThread"));
    ASSERT_NE(module, nullptr);
    ASSERT_NE(foot, nullptr);
    ASSERT_NE(lowerThread, nullptr);
    // The add-on device's line has nothing plugged in: what is written goes, nothing answers.
    IOPI::IUartDevice* addOn = IOPI::IUartDevice::fromIOPoint(point("uartPS2"));
    ASSERT_NE(addOn, nullptr);
    // The length is passed explicitly because the data contains zero bytes. All five are accepted
    // although nothing is attached, and the read then answers -1, not 0.
    EXPECT_EQ(addOn->getStreamWriter()->write("\xAA\x00\x00\x01\x00", 5), 5);
    char none[1] = {};
    EXPECT_EQ(addOn->getStreamReader()->read(none, 1), -1);
    addOn->stop();
    EXPECT_NE(IOPI::IDigitalOutput::fromIOPoint(point("doMollvaneUsbSupplyOn")), nullptr);
    // Sends a command and reads a five-byte answer; an answer of another length, or none, becomes
    // an empty string. stop() ends each exchange, so the next one starts on a free line.
    const auto exchange = [](IOPI::IUartDevice* line, const std::string& command) {
        line->getStreamWriter()->write(command.data(), static_cast<int32_t>(command.size()));
        char answer[8] = {};
        const int32_t got = line->getStreamReader()->read(answer, 5);
        line->stop();
        return got == 5 ? std::string(answer, 5) : std::string();
    };
    EXPECT_EQ(exchange(foot, "H"), "") << "no foot attached by default";
    EXPECT_EQ(exchange(module, "F"), "") << "no module attached by default";
    // Attaching the foot is a mere change of an item: the command that got no answer before is
    // answered now.
    setItem("DqpFootConnected_In", 1);
    EXPECT_EQ(exchange(foot, "H"), "H0030");
    setItem("EmbroideryModule_In", 1);
    setItem("EmbroideryHoopType_In", 13);
    // Written directly because exchange() accepts only five-byte answers and this one has two. The
    // second byte is the hoop type set above.
    module->getStreamWriter()->write("F", 1);
    char hoop[2] = {};
    EXPECT_EQ(module->getStreamReader()->read(hoop, 2), 2);
    EXPECT_EQ(hoop[1], 13);
    // The bobbin count grows with the shaft.
    char record[8] = {};
    // Bytes 4 and 5 hold the count, low byte first: 16 + 256 * 39 = 10000. The shaft has not
    // turned in this test, so this is the starting count.
    lowerThread->read(0, record, 8, nullptr);
    EXPECT_EQ(static_cast<uint8_t>(record[4]) + 256 * static_cast<uint8_t>(record[5]), 10000);
}

// The fabric items, set as the user and scripts set them, move what the foot's
// sensor sees while the feed stands: the foot counts hundredths of a
// millimetre, its resolution, truncated towards 0.
TEST_F(EmulatedMachineTest, TheFabricItemsMoveTheFootsSensorByItsResolution) {
    // This test changes the items by messages and not with setItem(), so delivery has to run
    // before the first one is sent.
    MSGI::IMsgChannel::startDelivery();
    struct Confirmations : SYMI::IManagerCB {
        void confirmDone() override {}
        void confirmFailed() override { ADD_FAILURE() << "an item failed its initialisation"; }
    } confirmations;
    // The token reports to the local object above. The drain completes the initialisation before
    // the first change is sent.
    threads_.runOn(
        pfe_, [&] { space_->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&confirmations))); });
    threads_.drain();
    OMThread* user = threads_.thread("User");
    // Sends the change from a thread other than the one that owns the items. The drain lets it
    // arrive before the sensor is read; without it the reading could still show the old position.
    const auto change = [&](const char* item, double value) {
        threads_.runOn(
            user, [&] { EXPECT_TRUE(PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender().send(item, value)); });
        threads_.drain();
    };
    IOPI::IUartDevice* foot = IOPI::IUartDevice::fromIOPoint(point("uartDqp"));
    ASSERT_NE(foot, nullptr);
    const auto exchange = [&](const std::string& command, int32_t size) {
        foot->getStreamWriter()->write(command.data(), static_cast<int32_t>(command.size()));
        char answer[8] = {};
        const int32_t got = foot->getStreamReader()->read(answer, size);
        foot->stop();
        return got == size ? std::string(answer, static_cast<size_t>(size)) : std::string();
    };
    const auto counts = [&] {
        const std::string answer = exchange("Z", 5);
        EXPECT_EQ(answer.size(), 5u);
        EXPECT_EQ(answer[0], 'Z');
        // The high byte comes first, and the cast to a signed 16-bit value restores the sign: ff
        // 83 is -125. The largest step tested, 30000, still fits.
        const auto word = [&](size_t at) {
            return static_cast<int16_t>((static_cast<uint8_t>(answer[at]) << 8) | static_cast<uint8_t>(answer[at + 1]));
        };
        return std::pair<int, int>{word(1), word(3)};
    };
    setItem("DqpFootConnected_In", 1);
    // This first Z gets a single byte as its answer. Only after it does Z return the five bytes
    // with the movement that counts() reads.
    EXPECT_EQ(exchange("Z", 1), "\x06");                 // into the application mode
    const std::string hundredth("\x3c\x23\xd7\x0a", 4);  // 0.01f, most significant byte first
    EXPECT_EQ(exchange("K", 5), "K" + hundredth);
    EXPECT_EQ(exchange("Y", 5), "Y" + hundredth);
    EXPECT_EQ(counts(), (std::pair<int, int>{0, 0}));  // the first reading is the reference
    struct Case {
        double x, y;  // mm
        int dx, dy;
    };
    // Each reading gives the movement since the one before: 2.555 mm is 255.5 hundredths and
    // counts 255, and -1.255 mm counts -125. The repeated position gives 0, and the return to 0.0
    // gives the same counts with the opposite sign.
    const Case cases[] = {{2.555, -1.255, 255, -125},
                          {2.555, -1.255, 0, 0},
                          {0.0, 0.0, -255, 125},
                          {300.0, 1.27, 30000, 127},
                          {300.0, 0.0, 0, -127}};
    for (const Case& c : cases) {
        change("DqpFabricX", c.x);
        change("DqpFabricY", c.y);
        EXPECT_EQ(counts(), (std::pair<int, int>{c.dx, c.dy})) << c.x << " " << c.y;
    }
}

namespace {

// The counters are atomic because the executer may answer on another thread than the one that
// reads them.
class ScriptClient : public CMDI::CCmdExecuter::ICmdExecuterCB {
public:
    void onFailed() override { ++failures; }
    void onSuccessful() override { ++successes; }
    std::atomic<int> successes{0};
    std::atomic<int> failures{0};
};

}  // namespace

TEST_F(EmulatedMachineTest, ScriptsReachTheEmulatedLinesAndTheEeprom) {
    // The creators must be registered before a script is loaded, because its elements name the
    // command classes.
    pfetest::registerScriptCreators();
    MSGI::IMsgChannel::startDelivery();
    MSGI::CMsgTimer::initTimers();
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.path() + "/AppData");
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir.path() + "/prog"));
    const std::string image = dir.path() + "/AppData/EEPROM";
    // An image of 4096 bytes. The temporary stream is closed at the end of the statement, so the
    // file is complete before the device uses it.
    std::ofstream(image, std::ios::binary) << std::string(4096, '\xff');
    PFE::CSimIIcDevice eeprom;
    // The namespace does not register this point, so the test supplies the device itself.
    IOPI::IIOPointMGR::getInstance()->registerIOPoint(PFE::CSimIIcDevice::kPointId, &eeprom);
    OMThread* scripts = threads_.thread("Scripts");
    // Wraps one command into a script, runs it and tells whether it succeeded. Commands that
    // finish only after some time need ticks, which move the timers on without waiting. Exactly
    // one answer is expected, so a command that never answers fails here instead of passing as
    // refused.
    const auto run = [&](const std::string& cls, const std::string& body, uint32_t ticks = 0) {
        CMDI::CCmdExecuter* executer = nullptr;
        threads_.runOn(scripts, [&] {
            executer = new CMDI::CCmdExecuter(nullptr);
            EXPECT_TRUE(executer->loadString("<root><CCmdComposite><Commands><Element v=\"" + cls + "\">" + body +
                                             "</Element></Commands></CCmdComposite></root>"));
        });
        ScriptClient client;
        executer->run(&client, false);
        threads_.drain();
        if (ticks > 0) threads_.advance(ticks);
        EXPECT_EQ(client.successes.load() + client.failures.load(), 1) << cls;
        // The client is a local object, so the executer is ended and the queue drained before it
        // goes out of scope.
        executer->terminate();
        threads_.drain();
        return client.successes.load() == 1;
    };
    // The threshold is lowered so that the info message of the foot is recorded, and reset once it
    // has been checked.
    PFE::pfeTrace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture trace;
    EXPECT_TRUE(run("CCmdIOPUartWriteAsciiString", "<UartDeviceName>uartDqp</UartDeviceName><AsciiData>H</AsciiData>"));
    // The success of the command shows only that the bytes were written; the trace shows that the
    // emulated foot understood them.
    EXPECT_TRUE(trace.contains("DQP_FOOT: getHwVersion")) << trace.text();
    PFE::pfeTrace.source().resetThreshold();
    EXPECT_TRUE(
        run("CCmdIOPIicDeviceRead", "<IicDeviceName>IO_IicDevice</IicDeviceName><StartAddress>0</StartAddress>"));
    // 4294967295 is the largest 32-bit address, far beyond the image. The write must be refused,
    // neither wrapping round to the start nor lengthening the file, and the 110 ticks give the
    // command time to report that.
    EXPECT_FALSE(run("CCmdIOPIicDeviceWrite",
                     "<IicDeviceName>IO_IicDevice</IicDeviceName><StartAddress>4294967295</StartAddress>"
                     "<AsciiData>x</AsciiData>",
                     110));
    EXPECT_EQ(std::filesystem::file_size(image), 4096u) << "the image keeps its size";
    EXPECT_TRUE(run("CCmdIOPUartWriteAsciiString", "<UartDeviceName>uartDqp</UartDeviceName><AsciiData>H</AsciiData>"))
        << "the line is free again after the last script";
    FSAI::IAbstractFactory::deleteInstance();
}

}  // namespace pfe_tests
