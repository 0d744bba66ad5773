// The presser-foot control unit: the pressure percentage, the choice of the
// strategy set and one control step through the strategies of the set.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "mmu/cgenericrcptr.h"
#include "msgi/cmsgvalue.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pcs/cpcsstrategyregistry.h"
#include "pfpng1/cpresserfootcontrolunit.h"
#include "plai/ipersistencemgr.h"
#include "seri/cstringbufferwriter.h"
#include "support/servicetable.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "tcsi/itracecontroller.h"

namespace pfpng1_tests {

using PFPNG1::CPresserFootControlUnit;

namespace {

// The text for the control unit; its strategies load as they are.
class UnitText : public testsupport::TextStore {
public:
    bool loadObject(SERI::IComplexType& object) override {
        // Anything but the control unit is answered with success and left untouched, so the
        // strategies need no text of their own.
        if (std::string(object.getClassName()) != "PFP_CPresserFootControlUnit") return true;  // the strategies
        return testsupport::loadText(text, object);
    }
    std::string text;
};

// The pressures span 17000 mN, so one percent is worth 170 mN above the 5000 mN minimum. The
// offset of 30 is in percent, and 7.5 is the height used when the position is fixed. The expected
// numbers in the tests below all follow from these values.
std::string unitConfig(bool enable) {
    return std::string("<root><PFP_CPresserFootControlUnit ID=\"1\" VERSION=\"0\"><Enable>") + (enable ? "1" : "0") +
           " </Enable><PressureSettings v=\"PFP_CPressureChanged\"><PressureMin>5000 </PressureMin>"
           "<PressureMax>22000 </PressureMax></PressureSettings><UpperFeedPressureOffset>30 "
           "</UpperFeedPressureOffset><NewEbyFootPositionMm>7.5 </NewEbyFootPositionMm>"
           "</PFP_CPresserFootControlUnit></root>";
}

// Strategies that pass their values on so that a step shows its road: the
// thickness sets the steady thickness, the setting adds a mode mark to the
// nominal pressure, the controller answers required / 1000 + steady thickness.
template <class Role>
class Strategy : public Role {
public:
    // The life cycle does nothing and reports success, so a step depends only on the calculations
    // in the derived class.
    void initialize(SYMI::CConfirmationTokenPtr) override {}
    bool readConfiguration(PLAI::IPersistenceMGR*) override { return true; }
    void start() override {}
};

// Each role overrides one of the calculations.
template <class Role>
class Passing : public Strategy<Role> {
public:
    explicit Passing(int32_t mark) : mark_(mark) {}
    // None of the three overloads says override: for a given role only one of them matches a
    // virtual method of the base, and the keyword would stop the other two from compiling.
    bool calculate(const PCSI::CPCSFabricThicknessInput& in, PCSI::CPCSFabricThicknessResult& out) {
        out.fill(in, in.distance, 0.0f, true);
        return true;
    }
    bool calculate(const PCSI::CPCSPressureSettingInput& in, PCSI::CPCSPressureSettingResult& out) {
        // The mark is 0 for Constant and 1 for Regulation, so one millinewton in the result tells
        // which set ran.
        out.requiredPressure = in.nominalPressure + mark_;
        return true;
    }
    bool calculate(const PCSI::CPCSPressureControllerInput& in, PCSI::CPCSPressureControllerResult& out) {
        // With 13500 mN and a thickness of 2.0 this gives 15.5, so both earlier strategies leave
        // their trace in the answer.
        out.newPosition = static_cast<float>(in.requiredPressure) / 1000.0f + in.steadyThickness;
        return true;
    }

private:
    int32_t mark_;
};

class ControlUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        // Both sets must be in the registry before start() builds the unit, which looks its
        // strategies up by these names.
        for (const auto& [name, mark] :
             std::vector<std::pair<std::string, int32_t>>{{"Constant", 0}, {"Regulation", 1}}) {
            registry_.registerFabricThickness(
                name, MMU::CRcPtr<PCSI::IPCSFabricThickness>(new Passing<PCSI::IPCSFabricThickness>(mark)));
            registry_.registerPressureSetting(
                name, MMU::CRcPtr<PCSI::IPCSPressureSetting>(new Passing<PCSI::IPCSPressureSetting>(mark)));
            registry_.registerPressureController(
                name, MMU::CRcPtr<PCSI::IPCSPressureController>(new Passing<PCSI::IPCSPressureController>(mark)));
        }
        pfp_ = threads_.thread("PFP", 22);
        host_ = threads_.thread("MGC", 25);
        threads_.runOn(host_, [&] { announced_ = std::make_unique<Announced>(); });
    }
    void TearDown() override {
        // The unit was given a pointer to the registry, so it goes first, on its own thread, and
        // the registry is cleared only after the queues are empty.
        threads_.runOn(pfp_, [&] { unit_.reset(); });
        threads_.runOn(host_, [&] { announced_.reset(); });
        threads_.drain();
        registry_.clear();
    }
    // The text has to be in place before the configuration is read, and the configuration read
    // before the unit is initialised. All of it happens on the PFP thread; the result is carried
    // out and checked on the test's own thread.
    void start(bool enable) {
        persistence_.text = unitConfig(enable);
        bool read = false;
        threads_.runOn(pfp_, [&] {
            unit_ = std::make_unique<CPresserFootControlUnit>(&registry_);
            read = unit_->readConfiguration(&persistence_);
            unit_->doInitialize(SYMI::CConfirmationTokenPtr());
        });
        threads_.drain();
        ASSERT_TRUE(read);
    }
    // Announces a value as already changed, the way the unit hears of parameters. The drain makes
    // the unit's new state visible to the next line of the test.
    void publish(int32_t id, PARI::CVariant* value) {
        threads_.runOn(host_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
        });
        threads_.drain();
    }
    // Asks for a change instead of announcing one. For the percentage the unit answers with an
    // announcement of its own, which Announced records.
    void request(int32_t id, PARI::CVariant* value) {
        threads_.runOn(host_, [&] {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
        });
        threads_.drain();
    }
    // The position of one step with foot distance 2.0 mm.
    float target() {
        // Starts at a value no test expects, so a step that sets no position cannot pass
        // unnoticed.
        float mm = -1.0f;
        threads_.runOn(pfp_, [&] {
            PCSI::CPCSFabricThicknessInput record;
            record.distance = 2.0f;
            unit_->computeTargetPosition(record, mm);
        });
        return mm;
    }

    class Announced : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        // Subscribed to the pressure percentage alone, so the list holds no other parameter the
        // tests publish.
        Announced() { subscribe(160); }
        void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override {
            seen.add(message.getParameter()->getValue(PARI::CParameter::TEMP, true)->asLong());
        }
        msgitest::Log<int32_t> seen;
    };

    msgitest::Threads threads_;
    OMThread* pfp_ = nullptr;
    OMThread* host_ = nullptr;
    // Declared before the unit and therefore destroyed after it, as the unit works with a pointer
    // to it.
    PCS::CPCSStrategyRegistry registry_;
    UnitText persistence_;
    std::unique_ptr<Announced> announced_;
    std::unique_ptr<CPresserFootControlUnit> unit_;
};

}  // namespace

TEST_F(ControlUnitTest, RequestsAreClampedAndThePercentageBecomesMillinewtons) {
    start(false);
    // No percentage has been announced yet, so 0 percent applies and the minimum pressure comes
    // out.
    EXPECT_EQ(unit_->getNominalPressure(), 5000);
    request(160, new PARI::CVariant(int32_t{120}));
    request(160, new PARI::CVariant(int32_t{-40}));
    // Requests are limited to -25 to 100, so 120 is announced as 100 and -40 as -25. The lower end
    // gives 5000 - 25 * 170 = 750.
    EXPECT_EQ(announced_->seen.values(), (std::vector<int32_t>{100, -25}));
    EXPECT_EQ(unit_->getNominalPressure(), 750);  // -25 %
    // With upper feed the offset of 30 is added and the sum limited: 80 becomes 110, then 100,
    // giving 22000, and 50 becomes 80, giving 5000 + 80 * 170 = 18600. Without upper feed an
    // announced percentage is not limited, so the extreme values run to the ends of the 32-bit
    // range.
    struct Case {
        bool upperFeed;
        int32_t percent;
        int32_t nominal;
    };
    // An announced percent at the ends of the 32-bit range: the pressure stays at the 32-bit ends.
    for (const Case& c : {Case{false, 80, 18600}, Case{true, 80, 22000}, Case{true, 50, 18600}, Case{false, 0, 5000},
                          Case{true, INT32_MAX, 22000}, Case{true, INT32_MIN, 750}, Case{false, INT32_MAX, INT32_MAX},
                          Case{false, INT32_MIN, INT32_MIN}}) {
        // Each case sets both parameters, so nothing carries over from the case before.
        publish(325, new PARI::CVariant(c.upperFeed));
        publish(160, new PARI::CVariant(c.percent));
        EXPECT_EQ(unit_->getNominalPressure(), c.nominal) << c.upperFeed << " " << c.percent;
    }
}

TEST_F(ControlUnitTest, OneStepRunsTheThreeStrategiesOfTheCurrentSet) {
    start(true);
    EXPECT_EQ(unit_->getCurrentSetName(), "Constant");
    publish(160, new PARI::CVariant(int32_t{50}));  // 13500 mN
    EXPECT_FLOAT_EQ(target(), 13.5f + 2.0f);
    publish(356, new PARI::CVariant(int32_t{1}));
    EXPECT_EQ(unit_->getCurrentSetName(), "Regulation");
    // 13501 mN now, the one extra coming from the mark of the Regulation setting strategy.
    EXPECT_FLOAT_EQ(target(), 13.501f + 2.0f);
    publish(356, new PARI::CVariant(int32_t{3}));
    // Had the strategies run, the result would be near 15.5.
    EXPECT_FLOAT_EQ(target(), 7.5f);  // the fixed position, no strategy runs
}

TEST_F(ControlUnitTest, TheControlTypeAndTheCalibrationOverrideChooseTheSet) {
    struct Step {
        int32_t id;
        int32_t value;
        const char* set;
        bool fixed;
    };
    // The rows form one sequence and each depends on those before it, so they cannot be reordered.
    // A control type of 7 falls back to Constant. The 0 announced while the override is 1 changes
    // nothing at first but is remembered, and takes effect when the override goes to 0. The rows
    // with a fixed position keep the set name of the row before.
    const std::vector<Step> steps = {
        {356, 1, "Regulation", false}, {356, 2, "Constant", false},   {356, 3, "Constant", true},
        {356, 7, "Constant", false},   {356, 1, "Regulation", false}, {283, 1, "Regulation", false},
        {356, 0, "Regulation", false},  // the override is in force
        {283, 0, "Constant", false},    // the last control type again
        {283, -1, "Constant", false},  {283, 1, "Regulation", false}, {283, 2, "Regulation", true},
    };
    start(true);
    for (const Step& s : steps) {
        publish(s.id, new PARI::CVariant(s.value));
        EXPECT_EQ(unit_->getCurrentSetName(), s.set) << s.id << " " << s.value;
        EXPECT_EQ(unit_->isFixedPosition(), s.fixed) << s.id << " " << s.value;
    }
}

TEST_F(ControlUnitTest, WithoutEnableTheModeParametersAreIgnored) {
    // Both values would have an effect on an enabled unit: the first would select Regulation, the
    // second fix the position.
    start(false);
    publish(356, new PARI::CVariant(int32_t{1}));
    publish(283, new PARI::CVariant(int32_t{2}));
    EXPECT_EQ(unit_->getCurrentSetName(), "Constant");
    EXPECT_FALSE(unit_->isFixedPosition());
}

TEST_F(ControlUnitTest, TheOverrideEndingWithoutAControlTypeReturnsToTheConfiguredSet) {
    start(true);
    // No control type has been announced to this unit, so there is none to go back to when the
    // override ends.
    publish(283, new PARI::CVariant(int32_t{1}));
    EXPECT_EQ(unit_->getCurrentSetName(), "Regulation");
    publish(283, new PARI::CVariant(int32_t{0}));
    EXPECT_EQ(unit_->getCurrentSetName(), "Constant");
}

namespace controlunitlog {

// The log-to-file rows: file name and text.
struct Rows {
    // Rows are added by whichever thread drops a writer, hence the lock there. The test looks at
    // the list only after a drain.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> rows;
};
Rows gRows;

// The text is a base of its own so that it outlives the writer's last flush.
struct RowText {
    std::string text;
};

class Row : private RowText, public SERI::CStringBufferWriter {
public:
    // RowText is the first base, so the text already exists when its address is handed to the
    // writer.
    explicit Row(std::string file) : CStringBufferWriter(&text, nullptr, 0), file_(std::move(file)) {}
    ~Row() override {
        // The writer may still hold buffered characters; without the flush the row would be copied
        // incomplete. A row therefore appears in the list only when its writer is destroyed.
        flush();
        std::lock_guard<std::mutex> guard(gRows.mutex);
        gRows.rows.emplace_back(file_, text);
    }

private:
    std::string file_;
};

class FileLog : public testsupport::ConsoleController {
public:
    MMU::CGenericRcPtr<BTI::ITypedWriter> createLogToFileWriter(const char* fileName) override {
        return MMU::CGenericRcPtr<BTI::ITypedWriter>(new Row(fileName));
    }
    // Can be switched between steps without exchanging the controller.
    bool isLogToFileEnabled() override { return enabled; }
    bool enabled = true;
};

}  // namespace controlunitlog

TEST_F(ControlUnitTest, AStepIsLoggedWhileTheValueAsksForItAndTheControllerLogsToFiles) {
    using namespace controlunitlog;
    FileLog controller;
    // The controller lives on the stack of this test, so the previous one must be back in place
    // before the test returns; TearDown destroys the unit only later.
    TCSI::ITraceController* previous = getTraceController();
    setTraceController(&controller);
    gRows.rows.clear();
    start(true);
    const auto logging = [&](double value) {
        threads_.runOn(host_, [&] {
            MSGI::CMsgValue::CMsgValueSender sender;
            sender.send("v_logPresserFootControl", value);
        });
        threads_.drain();
    };
    struct Case {
        double value;
        bool enabled;
        size_t rows;
    };
    // A row needs both a value other than 0 and a controller that logs to files. The value 2
    // counts like 1, and the final 0 switches the logging off again.
    for (const Case& c :
         {Case{0.0, true, 0}, Case{1.0, true, 1}, Case{1.0, false, 0}, Case{2.0, true, 1}, Case{0.0, true, 0}}) {
        logging(c.value);
        controller.enabled = c.enabled;
        // Cleared after the value has been delivered, so only what the one step writes is counted.
        gRows.rows.clear();
        target();
        // Work the step has passed to another thread must be finished before the rows are counted.
        threads_.drain();
        ASSERT_EQ(gRows.rows.size(), c.rows) << c.value << " " << c.enabled;
        if (c.rows == 0) continue;
        EXPECT_EQ(gRows.rows.front().first, "LogCPresserFootControlUnit.xls");
        EXPECT_NE(gRows.rows.front().second.find('\t'), std::string::npos) << gRows.rows.front().second;
    }
    setTraceController(previous);
    gRows.rows.clear();
}

}  // namespace pfpng1_tests
