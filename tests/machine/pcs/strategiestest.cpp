// The pressure setting and fabric thickness strategies and the strategy registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pcs/cpcsfabricthicknessstratconstant.h"
#include "pcs/cpcsfabricthicknessstratfloating.h"
#include "pcs/cpcsfabricthicknessstratregulation.h"
#include "pcs/cpcspressuresettingstratconstant.h"
#include "pcs/cpcspressuresettingstratfloating.h"
#include "pcs/cpcspressuresettingstratregulation.h"
#include "pcs/cpcsstrategyregistry.h"
#include "plai/ipersistencemgr.h"
#include "support/servicetable.h"
#include "support/textstore.h"
#include "support/tracecapture.h"

namespace pcs_tests {

using namespace PCS;

namespace {

// Replaces the first occurrence only. A missing pattern fails the test and returns the text
// unchanged, so that a renamed element is noticed instead of silently testing the defaults.
std::string with(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One stored text for every object asked for.
class OneText : public testsupport::TextStore {
public:
    explicit OneText(std::string text) : text_(std::move(text)) {}
    // Gives the same text whatever object is asked for, so no class name has to match.
    bool loadObject(SERI::IComplexType& object) override { return testsupport::loadText(text_, object); }

private:
    std::string text_;
};

// Builds a strategy from its own default text, optionally with one passage replaced, and brings it
// to the started state in the order read, initialize, start.
template <class Strategy>
std::unique_ptr<Strategy> started(const std::string& from = "", const std::string& to = "") {
    auto strategy = std::make_unique<Strategy>();
    std::string text = testsupport::toXmlEnv(*strategy);
    if (!from.empty()) text = with(text, from, to);
    // Lives only until this function returns, so the strategy may use the pointer during the
    // reading but must not keep it.
    OneText persistence(text);
    EXPECT_TRUE(strategy->readConfiguration(&persistence)) << text;
    strategy->initialize(SYMI::CConfirmationTokenPtr());
    strategy->start();
    return strategy;
}

// Runs one calculation. The steady thickness only matters once the correction table holds two
// points.
int32_t required(PCSI::IPCSPressureSetting& setting, int32_t nominal, float steadyThickness = 0.0f) {
    PCSI::CPCSPressureSettingInput input;
    input.nominalPressure = nominal;
    input.steadyThickness = steadyThickness;
    PCSI::CPCSPressureSettingResult result;
    setting.calculate(input, result);
    return result.requiredPressure;
}

}  // namespace

TEST(PressureSettingTest, EachModeStartsAndLimitsAsItsOwn) {
    // The constant mode is limited above at 22000 and passes 8000 unchanged; the smoothing test
    // below shows that it also lets negative values through.
    auto constant = started<CPCSPressureSettingStratConstant>();
    EXPECT_EQ(required(*constant, 8000), 8000);
    EXPECT_EQ(required(*constant, 30000), 22000);
    auto regulation = started<CPCSPressureSettingStratRegulation>();
    EXPECT_EQ(required(*regulation, 1000), 3000);  // the spring preload
    EXPECT_EQ(required(*regulation, 25000), 22000);
    auto floating = started<CPCSPressureSettingStratFloating>();
    // The floating mode ignores the nominal pressure: 0, 8000 and 40000 all give 3203.
    for (int32_t nominal : {0, 8000, 40000}) EXPECT_EQ(required(*floating, nominal), 3203) << nominal;
    // No upper limit: a large correction passes "PressureMax".
    floating->getThicknessCorrection().add(0.0f, 30000);
    // A second point is needed because a single one gives no correction. Both hold 30000, so a
    // thickness of 0.5 also gives 30000, and 3203 + 30000 = 33203 lies well above the 22000 of the
    // other modes.
    floating->getThicknessCorrection().add(1.0f, 30000);
    EXPECT_EQ(required(*floating, 8000, 0.5f), 33203);
}

TEST(PressureSettingTest, TheThicknessTableIsLinearBetweenItsPointsAndHeldAtItsEnds) {
    CBasePressureSetting::CThicknessCorrection table;
    EXPECT_EQ(table.getCorrection(1.0f), 0);
    table.add(1.0f, 500);
    EXPECT_EQ(table.getCorrection(1.0f), 0);  // one point gives nothing
    table.add(3.0f, 1500);
    // Between the points the correction rises by 500 per mm. At 2.999 it is 500 + 1.999 x 500 =
    // 1499.5, and the fraction is cut off to 1499.
    const std::vector<std::pair<float, int32_t>> cases = {{0.5f, 500},    {1.0f, 500},  {2.0f, 1000},
                                                          {2.999f, 1499}, {3.0f, 1500}, {4.0f, 1500}};
    for (const auto& [x, correction] : cases) EXPECT_EQ(table.getCorrection(x), correction) << x;
    // Two points at the same thickness leave no distance to interpolate over; the value of the
    // later one is expected.
    CBasePressureSetting::CThicknessCorrection equal;
    equal.add(2.0f, 100);
    equal.add(2.0f, 700);
    EXPECT_EQ(equal.getCorrection(2.0f), 700);
    // Read from its stored form.
    auto setting = started<CPCSPressureSettingStratConstant>(
        "<ThicknessCorrList>",
        "<ThicknessCorrList><Element v=\"PCS_CThickToPressurePoint\"><FabThickn>1.0 </FabThickn>"
        "<PressureCorr>500 </PressureCorr></Element><Element v=\"Other\"><FabThickn>3.0 "
        "</FabThickn><PressureCorr>1500 </PressureCorr></Element>");
    // At 2.0 the two points give 1000, so the result is 8000 + 1000. The element named "Other"
    // must therefore have been read as a point too: with one point the result would stay 8000.
    EXPECT_EQ(required(*setting, 8000, 2.0f), 9000);
}

TEST(PressureSettingTest, ResultsAreAveragedOverTheSmoothingCount) {
    // The default count is 1, which means no smoothing, so the stored text is changed to 3.
    auto setting = started<CPCSPressureSettingStratConstant>("<SmoothingCount>1 </SmoothingCount>",
                                                             "<SmoothingCount>3 </SmoothingCount>");
    std::vector<int32_t> out;
    for (int32_t nominal : {3000, 3300, 3600, 4000}) out.push_back(required(*setting, nominal));
    // The average covers what is there until three values have come in: 6300 / 2 = 3150 and 9900 /
    // 3 = 3300. The fourth value pushes out the first: 10900 / 3 = 3633.
    EXPECT_EQ(out, (std::vector<int32_t>{3000, 3150, 3300, 3633}));
    setting->start();  // empties the window
    // A value left over from before the restart would show up as a large positive average.
    EXPECT_EQ(required(*setting, -1), -1);
    // The average of -1 and -2 is -1.5, which an integer division cuts to -1 rather than -2.
    EXPECT_EQ(required(*setting, -2), -1);  // toward zero
    // A stored count below 1 is read as 1.
    testsupport::TraceCapture capture;
    // The count is the divisor of the average, so a stored 0 must not be used as it stands.
    auto unsmoothed = started<CPCSPressureSettingStratConstant>("<SmoothingCount>1 </SmoothingCount>",
                                                                "<SmoothingCount>0 </SmoothingCount>");
    EXPECT_TRUE(capture.contains("SmoothingCount 0 below 1, read as 1")) << capture.text();
    EXPECT_EQ(unsmoothed->getBaseConfig().smoothingCount, 1);
    EXPECT_EQ(required(*unsmoothed, 7000), 7000);
    // Averaging with the 7000 before it would give 8000.
    EXPECT_EQ(required(*unsmoothed, 9000), 9000);
}

namespace {

struct Sample {
    int32_t speed;
    float angle;
    float distance;
    // The default lets the tests write a sample as three values: speed, angle and distance.
    bool steady = false;
};

// Passes one sample to the strategy. The strategy remembers earlier samples, so a result depends
// on the order of the calls; several tests call this just to build up that state.
PCSI::CPCSFabricThicknessResult thickness(PCSI::IPCSFabricThickness& strategy, const Sample& s) {
    PCSI::CPCSFabricThicknessInput input;
    input.speed = s.speed;
    input.angle = s.angle;
    input.distance = s.distance;
    input.steadySample = s.steady;
    PCSI::CPCSFabricThicknessResult result;
    strategy.calculate(input, result);
    return result;
}

}  // namespace

TEST(FabricThicknessTest, TheFeedDogWindowsMoveLaterWithTheSpeed) {
    CBaseFabricThickness::CBaseConfig config;
    CBaseFabricThickness::CFeedDogWindow window(config);
    // The window limits are worked out from the configuration here, before the first check.
    window.recompute();
    struct Case {
        int32_t speed;
        float angle;
        const char* expected;
    };
    // At rest both 300 and 10 degrees are down while 100 and 221 are not, so the down window lies
    // across 0 degrees. At 600 rpm its start has moved past 300, and the up window begins at 162
    // where 150 was enough before. The upper end at rest, 220, still belongs to the window.
    const std::vector<Case> cases = {
        {0, 10.0f, "down"},  {0, 300.0f, "down"},   {0, 100.0f, "none"},   {0, 150.0f, "up"},     {0, 220.0f, "up"},
        {0, 221.0f, "none"}, {600, 300.0f, "none"}, {600, 330.0f, "down"}, {600, 161.0f, "none"}, {600, 162.0f, "up"}};
    for (const Case& c : cases) {
        const bool hit = window.check(c.speed, c.angle, false);
        // The direction is asked for only after a hit.
        const std::string seen = !hit ? "none" : window.isUp() ? "up" : "down";
        EXPECT_EQ(seen, c.expected) << c.speed << " rpm, " << c.angle;
    }
    // With the last argument true the sample counts as down whatever the angle; 100 degrees at
    // rest lies in neither window.
    EXPECT_TRUE(window.check(600, 100.0f, true));
    EXPECT_FALSE(window.isUp());
}

TEST(FabricThicknessTest, LiftsOutsideTheStrokeAreRejectedAndPairsFormPerCycle) {
    auto strategy = started<CPCSFabricThicknessStratRegulation>();
    const CBaseFabricThickness::CFabElastCurrentMsrm& elasticity = strategy->getElasticity();
    // The down distance is 2.0, so the lifts are 3.3 - 2.0 and 1.8 - 2.0: one above the stroke of
    // 1.05 mm, one negative. Neither may enter the statistics.
    for (float up : {3.3f, 1.8f}) {  // lifts 1.3 and -0.2
        thickness(*strategy, {0, 10.0f, 2.0f});
        thickness(*strategy, {0, 150.0f, up});
    }
    EXPECT_EQ(elasticity.getSampleCount(), 0u);
    // Down 2.00 then 2.01, up 2.80 then 2.90: the pair is (2.01, 2.80); 2.90 waits for the next down sample.
    thickness(*strategy, {0, 10.0f, 2.00f});
    // A second down sample in the same phase replaces the first.
    thickness(*strategy, {0, 20.0f, 2.01f});
    thickness(*strategy, {0, 150.0f, 2.80f});
    // The pair is already complete with 2.80, so this sample must not raise the count a second
    // time.
    thickness(*strategy, {0, 160.0f, 2.90f});
    EXPECT_EQ(elasticity.getSampleCount(), 1u);
    // The count rises with this down sample alone, because the up sample of 2.90 was still waiting
    // for it.
    thickness(*strategy, {0, 10.0f, 2.10f});
    EXPECT_EQ(elasticity.getSampleCount(), 2u);
}

TEST(FabricThicknessTest, RegulationComparesTheUpDistanceWithTheExpectedLift) {
    auto strategy = started<CPCSFabricThicknessStratRegulation>();
    // Too few lifts: elasticity 0, expected lift and spread 1.05 mm.
    thickness(*strategy, {0, 10.0f, 2.0f});
    // The expected up distance is 2.0 + 1.05 = 3.05 with a spread of 1.05 to either side. All
    // three values lie within 2.0 to 4.1, its two ends included, and so return the steady
    // thickness unchanged.
    for (float up : {2.0f, 3.0f, 4.1f}) {
        thickness(*strategy, {0, 10.0f, 2.0f});
        EXPECT_FLOAT_EQ(thickness(*strategy, {0, 150.0f, up}).calculatedThickness, 2.0f) << up;
    }
    // Beyond s + 2.10 mm only the excess counts: (4.3 - 1.05 - 2.0) - 1.05.
    EXPECT_NEAR(thickness(*strategy, {0, 150.0f, 4.3f}).calculatedThickness, 2.2f, 1e-5f);
    // Five lifts of 0.8 mm: elasticity 1 - 0.8 / 1.05, no spread.
    auto steady = started<CPCSFabricThicknessStratRegulation>();
    // Five is also the default minimum count of lifts, so the elasticity is estimated from the
    // last of them on.
    for (int i = 0; i < 5; ++i) {
        thickness(*steady, {0, 10.0f, 2.0f});
        thickness(*steady, {0, 150.0f, 2.8f});
    }
    // The fabric lets the foot rise 0.8 of 1.05 mm; the missing share, about 0.238, is the
    // elasticity.
    EXPECT_NEAR(steady->getElasticity().getElasticity(), 1.0f - 0.8f / 1.05f, 1e-5f);
    // An up sample without a new down sample waits for its pair and leaves the estimate.
    const PCSI::CPCSFabricThicknessResult result = thickness(*steady, {0, 150.0f, 2.9f});
    EXPECT_TRUE(result.measured);
    // The expected lift is now 0.8 with no spread, so 2.9 - 0.8 = 2.1. Had this sample entered the
    // estimate, the expected lift would have changed.
    EXPECT_NEAR(result.calculatedThickness, 2.1f, 1e-4f);
    EXPECT_FLOAT_EQ(result.steadyThickness, 2.0f);
    // At 100 degrees neither window applies, so the distance of 5.0 is not evaluated.
    EXPECT_FALSE(thickness(*steady, {0, 100.0f, 5.0f}).measured);
}

TEST(FabricThicknessTest, FloatingFollowsTheSamplesAndConstantOnlyTheSteadyThickness) {
    auto floating = started<CPCSFabricThicknessStratFloating>();
    thickness(*floating, {0, 10.0f, 2.0f});  // standing: both follow
    // When running, a down sample sets the steady thickness at once but leaves the calculated one
    // at 2.0.
    PCSI::CPCSFabricThicknessResult r = thickness(*floating, {500, 10.0f, 3.0f});
    EXPECT_FLOAT_EQ(r.steadyThickness, 3.0f);
    EXPECT_FLOAT_EQ(r.calculatedThickness, 2.0f);
    r = thickness(*floating, {500, 180.0f, 4.0f});
    // From 2.0 the calculated thickness moves by half the distance to the up sample: 2.0 + (4.0 -
    // 2.0) / 2 = 3.0.
    EXPECT_FLOAT_EQ(r.calculatedThickness, 3.0f);  // half-way toward 4.0
    auto constant = started<CPCSFabricThicknessStratConstant>();
    // The down sample sets the steady thickness to 2.5, the up sample after it does not change it,
    // and the calculated thickness stays 0 in this mode.
    thickness(*constant, {0, 10.0f, 2.5f});
    r = thickness(*constant, {0, 150.0f, 3.5f});
    EXPECT_FLOAT_EQ(r.calculatedThickness, 0.0f);
    EXPECT_FLOAT_EQ(r.steadyThickness, 2.5f);
    // A stored minimum below 2 is read as 2.
    testsupport::TraceCapture capture;
    auto lowered = started<CPCSFabricThicknessStratConstant>("<ElastAverageCountMinimal>5 </ElastAverageCountMinimal>",
                                                             "<ElastAverageCountMinimal>1 </ElastAverageCountMinimal>");
    // The corrected number is kept in the configuration itself, not merely applied during the
    // calculation.
    EXPECT_EQ(lowered->getBaseConfig().elastAverageCountMinimal, 2);
    EXPECT_TRUE(capture.contains("ElastAverageCountMinimal 1 below 2, read as 2")) << capture.text();
}

namespace {

// A controller that records its calls and whether it still lives.
class Recorder : public PCSI::IPCSPressureController {
public:
    // Keeps a reference to the caller's log and writes to it even while being destroyed, so the
    // log must outlive each recorder.
    Recorder(std::vector<std::string>& log, std::string name, bool readable = true)
        : log_(log), name_(std::move(name)), readable_(readable) {}
    ~Recorder() override { log_.push_back(name_ + " deleted"); }
    void initialize(SYMI::CConfirmationTokenPtr) override { log_.push_back(name_ + " initialize"); }
    bool readConfiguration(PLAI::IPersistenceMGR*) override {
        log_.push_back(name_ + " read");
        // Returning false stands for a configuration that cannot be read and lets a test stop the
        // registry's round at a chosen strategy.
        return readable_;
    }
    void start() override { log_.push_back(name_ + " start"); }
    bool calculate(const PCSI::CPCSPressureControllerInput&, PCSI::CPCSPressureControllerResult&) override {
        return true;
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    bool readable_;
};

}  // namespace

TEST(StrategyRegistryTest, ThePrototypesFormThreeCompleteSets) {
    // Fills the registry shared by the whole process, so the three sets remain for tests that run
    // later.
    registerPrototypes();
    CPCSStrategyRegistry& registry = CPCSStrategyRegistry::getInstance();
    for (const char* name : {"Constant", "Floating", "Regulation"}) {
        MMU::CRcPtr<CPCSStrategySet> set = registry.find(name);
        // Fatal, because the set is dereferenced in the next lines.
        ASSERT_FALSE(set.isNull()) << name;
        EXPECT_FALSE(set->getFabricThickness().isNull()) << name;
        EXPECT_FALSE(set->getPressureSetting().isNull()) << name;
        ASSERT_FALSE(set->getPressureController().isNull()) << name;
        // The controller interface offers no name, so the cast to the common base is needed to
        // show that the strategy sits in the set of its own mode.
        auto* controller = dynamic_cast<CBasePCSStrategy*>(set->getPressureController().get());
        ASSERT_NE(controller, nullptr);
        EXPECT_STREQ(controller->getStrategyName(), name);
    }
    // Looking up an unknown name returns a null pointer and does not create a set.
    for (const char* name : {"-", ""}) EXPECT_TRUE(registry.find(name).isNull()) << name;
}

TEST(StrategyRegistryTest, SetsAreReadInNameOrderUntilTheFirstFailureAndReplacedStrategiesGo) {
    // Declared before the registry and so destroyed after it; the recorders can still log their
    // deletion.
    std::vector<std::string> log;
    CPCSStrategyRegistry registry;
    // Registered in reverse order, so the C, F, R sequence in the log comes from the names and not
    // from the registration.
    registry.registerPressureController("Regulation",
                                        MMU::CRcPtr<PCSI::IPCSPressureController>(new Recorder(log, "R")));
    registry.registerPressureController("Floating", MMU::CRcPtr<PCSI::IPCSPressureController>(new Recorder(log, "F")));
    registry.registerPressureController("Constant", MMU::CRcPtr<PCSI::IPCSPressureController>(new Recorder(log, "C")));
    // The sets hold nothing but a pressure controller here; the places of the other two strategies
    // are empty and have to be passed over.
    registry.initializeAll(SYMI::CConfirmationTokenPtr());
    registry.startAll();
    EXPECT_TRUE(registry.readConfigurationAll(nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"C initialize", "F initialize", "R initialize", "C start", "F start",
                                             "R start", "C read", "F read", "R read"}));
    log.clear();
    // The name is already taken: the new recorder replaces the old one, which is deleted at once
    // since the registry held its last reference. The newcomer is neither initialized nor started
    // by this.
    registry.registerPressureController("Floating",
                                        MMU::CRcPtr<PCSI::IPCSPressureController>(new Recorder(log, "F2", false)));
    EXPECT_EQ(log, (std::vector<std::string>{"F deleted"}));
    log.clear();
    EXPECT_FALSE(registry.readConfigurationAll(nullptr));
    // The reading stops at the strategy that fails, so "R" is not asked any more.
    EXPECT_EQ(log, (std::vector<std::string>{"C read", "F2 read"}));
    registry.clear();
}

}  // namespace pcs_tests
