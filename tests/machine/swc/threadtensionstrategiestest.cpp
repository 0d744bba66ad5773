// The sewing side's thread-tension strategies, tables, sectors and handlers
// against a double of the distributor's services (control inputs, published
// parameters, the thread-tension axis, the configuration).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pdu/ccorrectiontable.h"
#include "pdu/cvaluecorrection.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cxmlenv2objstreamer.h"
#include "support/textstore.h"
#include "swc/coutopthreadtensionstrategy.h"
#include "swc/coutopthreadtensionstrategydirectionalsewing.h"
#include "swc/cswcaxisserver.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswccoorddistributor.h"
#include "swc/cswclogicalaxis.h"
#include "swc/cswcsewingworkerduallayercoords.h"
#include "swc/cswcthreadtension.h"
#include "swc/cswcthreadtensiontables.h"
#include "swc/cswcttstrategytables.h"
#include "swc/iswcthreadtensionstrategy.h"
#include "swc/swcparameters.h"
#include "support/servicetable.h"
#include "usp/cuspduallayeredcommand.h"
#include "controllerfixture.h"

namespace swc_tests {

using namespace SWC;
using PARI::CParameter;
using PARI::CVariant;

namespace {

// One recorded setControlLinkValue call. A value of -1.0 marks a parameter that held nothing in
// the layer read, so an absent value cannot pass for a real tension of 0.0.
struct Written {
    float value;
    int32_t layer;
};

// Keeps the axis as plain fields and the inputs as maps that a test fills before it calls a
// strategy. Writes to the pattern and forwarded changes are only logged; nothing is fed back into
// the inputs, so a second calculation sees the same inputs until the test replaces them.
class FakeSewing : public ISwcThreadTensionContext {
public:
    // An id the test has not set answers an empty pointer. The tests use this to play a pattern
    // without an angle, and they erase an entry to take an input away again.
    ParameterPtr getControlInput(int32_t id) override {
        auto it = inputs.find(id);
        return it == inputs.end() ? ParameterPtr() : it->second;
    }
    // Reads the layer being written: TEMP for kTempLayer, DEFAULT for every other layer number.
    // The value is logged and the stored control input stays as it was, so the tests can count
    // writes without disturbing the next calculation.
    void setControlLinkValue(const ParameterPtr& p, int32_t layer, bool) override {
        const CVariant* v = p->getValue(layer == kTempLayer ? CParameter::TEMP : CParameter::DEFAULT, false);
        written.push_back({v != nullptr ? v->asFloat() : -1.0f, layer});
    }
    ParameterPtr getPublished(int32_t id) override {
        auto it = published.find(id);
        return it == published.end() ? ParameterPtr() : it->second;
    }
    void setAxisTension(float t) override { tension = t; }
    void setAxisOffset(float o) override { offset = o; }
    void setAxisEmphasis(float e) override { emphasis = e; }
    // Puts back the neutral axis, offset 0.0 and emphasis 1.0, and leaves the tension alone. The
    // counter lets a test prove that selecting a shifter reset the axis exactly once.
    void resetAxis() override {
        offset = 0.0f;
        emphasis = 1.0f;
        ++resets;
    }
    void moveAxis() override { ++moves; }
    float getAxisEmphasis() override { return emphasis; }
    float getAxisShiftOffset() override { return offset; }
    double getNeedleStrokeWidth() override { return stroke; }
    double getFeedReach() override { return reach; }
    // The count check comes first because operator[] would insert the missing name. An unset name
    // therefore reads as 0.0, and the two getters below answer false and an empty text in the same
    // way.
    double getConfigValue(const std::string& name) override { return values.count(name) ? values[name] : 0.0; }
    bool getConfigSwitch(const std::string& name) override { return switches.count(name) && switches[name]; }
    std::string getConfigText(const std::string& name) override { return texts.count(name) ? texts[name] : ""; }
    // Only the id is kept and the change stops here. A test that wants the strategy to see it must
    // call forwardParameterChange itself, which is the leg the sewing controller takes in the
    // running system.
    void forwardParameterChange(const ParameterPtr& p) override { forwarded.push_back(p->getId()); }
    // Counts the request without running the pipeline; tests that want a result call
    // updateThreadTensionStrategy() on the object under test.
    void updateThreadTensionStrategy(const ParameterPtr&) override { ++pipelineRequests; }

    // A control input with DEFAULT and, when given, TEMP.
    void input(int32_t id, float def, const float* temp = nullptr) {
        // A new parameter replaces the whole entry, so a call without temp also drops a TEMP value
        // that an earlier call had set for the same id.
        auto* p = new CParameter(static_cast<uint16_t>(id), new CVariant(def));
        if (temp != nullptr) p->setTempValue(new CVariant(*temp));
        inputs[id] = ParameterPtr(p);
    }
    void publish(int32_t id, CVariant* value) {
        published[id] = ParameterPtr(new CParameter(static_cast<uint16_t>(id), value));
    }

    std::map<int32_t, ParameterPtr> inputs;
    std::map<int32_t, ParameterPtr> published;
    std::map<std::string, double> values;
    std::map<std::string, bool> switches;
    std::map<std::string, std::string> texts;
    std::vector<Written> written;
    std::vector<int32_t> forwarded;
    // Offset 0.0 and emphasis 1.0 are the same neutral state that resetAxis() restores.
    float tension = 0.0f, offset = 0.0f, emphasis = 1.0f;
    int moves = 0, resets = 0, pipelineRequests = 0;
    double stroke = 9.0, reach = 5.0;
};

// Fills a correction table: the authored file of the name, or the given pairs.
void fill(PDU::CValueCorrection& correction, const std::string& text) {
    // A fatal assertion in a helper ends only the helper. The calling test runs on with the table
    // as it is, so a text that fails to load shows up here first and then in the expectations that
    // follow.
    ASSERT_TRUE(testsupport::loadText(text, correction.getTable()));
}

// Builds the stored form of a correction table, with the key in SOLL_WERT and the value in
// EINSTELL_WERT. std::to_string writes six decimals, so key 32.5 becomes "32.500000 " with the
// trailing blank that stored numbers carry.
std::string pairs(const std::string& name, std::vector<std::pair<double, double>> values) {
    std::string s = "<root><" + name + " ID=\"1\" VERSION=\"0\"><VALUE_TABLE>";
    for (auto [k, v] : values)
        s += "<Element v=\"KeyValuePair\"><SOLL_WERT>" + std::to_string(k) + " </SOLL_WERT><EINSTELL_WERT>" +
             std::to_string(v) + " </EINSTELL_WERT></Element>";
    return s + "</VALUE_TABLE></" + name + "></root>";
}

}  // namespace

// All four shifters write the same axis offset, so each case overwrites the one before. With the 9
// mm stroke a full swing from 4.5 to -4.5 gives 0.1 and a signed swing back gives -0.1. The
// position shifter looks at the target alone: (0 + 4.5) / 9 x 0.1 = 0.05 in the middle. The Korvs
// shifter moves in steps: nothing at 1.0 mm, 0.05 up to 2.0, 0.075 up to 6.0, then 0.1.
TEST(SwcThreadTension, NeedleStrokeShiftersOffsetTheAxisByTheMove) {
    FakeSewing sewing;
    CSwcTTSUnsignedNeedleStrokeControlled unsignedStroke(sewing);
    CSwcTTSSignedNeedleStrokeControlled signedStroke(sewing);
    CSwcTTSNeedlePositionControlled position(sewing);
    CSwcTTSKorvsStrategyNeedleStrokeControlled korvs(sewing);
    struct Case {
        ISwcThreadTensionShifter* shifter;
        float from, to, offset;
    };
    for (const Case& c : {Case{&unsignedStroke, 4.5f, -4.5f, 0.1f}, Case{&signedStroke, 4.5f, -4.5f, 0.1f},
                          Case{&signedStroke, -4.5f, 4.5f, -0.1f}, Case{&position, 0, 4.5f, 0.1f},
                          Case{&position, 0, 0, 0.05f}, Case{&position, 0, -4.5f, 0.0f}, Case{&korvs, 0, 1.0f, 0.0f},
                          Case{&korvs, 0, 1.5f, 0.05f}, Case{&korvs, 0, 2.0f, 0.05f}, Case{&korvs, 0, 2.5f, 0.075f},
                          Case{&korvs, 0, 6.0f, 0.075f}, Case{&korvs, 0, 6.5f, 0.1f}}) {
        c.shifter->notifyNewNeedlePosition(c.from, c.to);
        EXPECT_NEAR(sewing.offset, c.offset, 1e-6) << c.from << " " << c.to;
    }
}

TEST(SwcThreadTension, TheEmpiricalOffsetIsChosenByTheNearestWholeMillimetre) {
    FakeSewing sewing;
    // The entry for 0 mm is spelled differently from those for 1 to 9 mm, so it cannot be set in
    // the loop.
    sewing.values["EmpiricalTTShifterOffsetForNeedleBarStrokeMm0"] = 0.5;
    for (int k = 1; k <= 9; ++k) sewing.values["EmpTTShifterOffsetFNBStrokeMm" + std::to_string(k)] = k;
    CSwcTTShifterEmpiricalStrategyThreadConsumptionControlled consumption(sewing);
    for (auto [key, offset] :
         std::vector<std::pair<float, float>>{{0.49f, 0.5f}, {0.5f, 1}, {8.49f, 8}, {8.5f, 9}, {20, 9}, {-3, 0.5f}}) {
        // Halves round up: 0.49 takes entry 0 and 0.5 takes entry 1, as 8.49 takes 8 and 8.5 takes
        // 9. Keys outside the table are held at its ends, so 20 uses entry 9 and -3 uses entry 0.
        consumption.notifyNewThreadConsumption(key);
        EXPECT_FLOAT_EQ(sewing.offset, offset) << key;
    }
}

TEST(SwcThreadTension, TheStitchPatternTablesInterpolateOrTakeTheUpperAnchor) {
    FakeSewing sewing;
    for (int k = 0; k <= 9; ++k) sewing.values["PracticalStitchTTShifterOffsetSB" + std::to_string(k)] = k * 0.1;
    sewing.values["StepStitchTTShifterOffsetSL0_3"] = 0.2;
    sewing.values["StepStitchTTShifterOffsetSL0_5"] = 0.4;
    sewing.values["StepStitchTTShifterOffsetSL4_0"] = 0.7;
    CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern practical(sewing);
    struct Case {
        bool interpolated;
        double key, value;
    };
    // The anchors hold a tenth of their key. Without interpolation the next anchor above is taken
    // even when the key sits on one: 0.0 gives 0.1 and 1.0 gives 0.2. From 9.0 on there is none
    // above, so the last value 0.9 stays. With interpolation 2.5 lies halfway between 0.2 and 0.3
    // and gives 0.25.
    for (const Case& c : {Case{false, 0.0, 0.1}, Case{false, 1.0, 0.2}, Case{false, 9.0, 0.9}, Case{false, 12, 0.9},
                          Case{true, 2.5, 0.25}, Case{true, 2.0, 0.0}}) {
        sewing.switches["PracticalStitchTTShifterOffsetInterpolated"] = c.interpolated;
        double key = c.key, value = 0.0;
        EXPECT_TRUE(practical.getCorrespondingThreadTensionValue(key, value));
        EXPECT_NEAR(value, c.value, 1e-9) << c.key << " " << c.interpolated;
    }
    CSwcTTShifterStrategyScaleYOnlyStepStitchPattern step(sewing);
    sewing.switches["StepStitchTTShifterOffsetInterpolated"] = true;
    // Key 0.4 is halfway between the anchors 0.3 and 0.5, whose values are 0.2 and 0.4, so the
    // result is 0.3.
    double key = 0.4, value = 0.0;
    step.getCorrespondingThreadTensionValue(key, value);
    EXPECT_NEAR(value, 0.3, 1e-9);
    // SEW_SCALE_Y 0.5 is the key 3.0: without interpolation the DEFAULT becomes the SL4_0 value.
    sewing.switches["StepStitchTTShifterOffsetInterpolated"] = false;
    // No TEMP value is given here, which is what lets startStrategy() write the DEFAULT layer. The
    // fake only logs that write, so the input still reads 0.4 afterwards.
    sewing.input(kThreadTension, 0.4f);
    sewing.input(kScaleY, 0.5f);
    step.startStrategy();
    ASSERT_EQ(sewing.written.size(), 1u);
    EXPECT_FLOAT_EQ(sewing.written[0].value, 0.7f);
    EXPECT_EQ(sewing.written[0].layer, ISwcThreadTensionContext::kDefaultLayer);
    // A TEMP value the user set is never overwritten.
    const float user = 0.55f;
    sewing.input(kThreadTension, 0.4f, &user);
    EXPECT_FALSE(step.notifyScaleChanged(sewing.getControlInput(kScaleY)));
    // The single entry is still the one from startStrategy(); the refused change has added
    // nothing.
    EXPECT_EQ(sewing.written.size(), 1u);
}

TEST(SwcThreadTension, TheTwoKeyLookupInterpolatesBetweenRowsOfTenKeys) {
    CSwcFakedTwoDimensionTable table;
    // The value starts at -1.0 so that a refused lookup can be seen to leave its output untouched;
    // 0.0 would not do, as it is a regular answer further down.
    double k1 = 3.4, k2 = 2.5, value = -1.0;
    EXPECT_FALSE(table.getCorrespondingThreadTensionValue(k1, k2, value));  // no table yet
    EXPECT_EQ(value, -1.0);
    table.loadTable("SWC_TTARegPractical");
    fill(*table.getCorrection(), pairs("SWC_TTARegPractical", {{32.5, 40}, {42.5, 50}}));
    EXPECT_TRUE(table.getCorrespondingThreadTensionValue(k1, k2, value));
    EXPECT_NEAR(value, 44.0, 1e-9);
    k1 = 3.0;
    table.getCorrespondingThreadTensionValue(k1, k2, value);
    EXPECT_NEAR(value, 40.0, 1e-9);
    // One pair: its value for every key, no interpolation over a missing neighbour.
    CSwcFakedTwoDimensionTable single;
    single.loadTable("SWC_TTARegPractical");
    fill(*single.getCorrection(), pairs("SWC_TTARegPractical", {{32.5, 40}}));
    // Together with the 2.5 from above this asks for 79.5, far from the only key 32.5, and still
    // gets that pair's value.
    k1 = 7.7;
    EXPECT_TRUE(single.getCorrespondingThreadTensionValue(k1, k2, value));
    EXPECT_NEAR(value, 40.0, 1e-9);
    // A table the store does not hold answers 0.0.
    CSwcFakedTwoDimensionTable missing;
    missing.loadTable("SWC_TTARegPractical");
    // Unlike the first lookup, made before loadTable(), this one reports success. Callers
    // therefore cannot tell a table without content from one that really holds 0.0 by the return
    // value.
    EXPECT_TRUE(missing.getCorrespondingThreadTensionValue(k1, k2, value));
    EXPECT_EQ(value, 0.0);
}

// The pairs go out to XML and come back into a second table, so the writer and the reader are
// checked against each other. The element count and the tag names are checked on the text in
// between.
TEST(SwcThreadTension, TheKeyValueTableStreamsItsPairsAndAnswersNoLookup) {
    CSwcThreadTensionTable table;
    table.getTable().insert(2.0f, 0.4f);
    table.getTable().insert(1.0f, 0.3f);
    std::string xml = "<root>";
    {
        // The writer and the streamer live in a scope of their own and are destroyed before the
        // closing root tag is appended to the same string.
        SERI::CStringBufferWriter writer(&xml, nullptr, 0);
        SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(&table);
    }
    xml += "</root>";
    std::size_t elements = 0;
    // Searching on from at + 1 finds each element once. Its end is looked up separately, so a
    // Value tag counts only if it stands inside the same element as the Key.
    for (std::size_t at = xml.find("<e><Key>"); at != std::string::npos; at = xml.find("<e><Key>", at + 1)) {
        const std::size_t end = xml.find("</e>\r\n", at);
        ASSERT_NE(end, std::string::npos) << xml;
        EXPECT_NE(xml.substr(at, end - at).find("<Value>"), std::string::npos) << xml;
        ++elements;
    }
    EXPECT_EQ(elements, 2u) << xml;
    EXPECT_NE(xml.find("<SWC_TTARegPractical"), std::string::npos) << xml;

    // Reading replaces what the table held.
    CSwcThreadTensionTable copy;
    copy.getTable().insert(9.0f, 9.0f);
    SERI::CStringBufferReader reader(xml.data(), static_cast<int32_t>(xml.size()));
    SERI::CXMLENV2ObjStreamer input(&reader, nullptr);
    input.streamComplexType(&copy);
    EXPECT_EQ(input.getState(), SERI::IStreamer::eGood);
    ASSERT_EQ(copy.getTable().size(), 2u);
    // Neither key is stored. 1.9 is answered by the pair at 2.0 and 0.0 by the pair at 1.0, so
    // find() must not be read as an exact match. The pair at 9.0 is gone, as the size of 2 shows.
    EXPECT_FLOAT_EQ(copy.getTable().find(1.9f)->second, 0.4f);
    EXPECT_FLOAT_EQ(copy.getTable().find(0.0f)->second, 0.3f);
    double k1 = 1.0, k2 = 0.0, value = -1.0;
    // Key 1.0 is in the table, yet the lookup is refused and the output stays at -1.0: this type
    // carries pairs for streaming and takes no part in the calculation.
    EXPECT_FALSE(copy.getCorrespondingThreadTensionValue(k1, k2, value));
    EXPECT_EQ(value, -1.0);
}

// Around 0 degrees, from 350 up to but not including 10, sector 0 stands alone, shown as the same
// sector twice with blend 0.5. Outside such a zone the blend runs from 0 to 1 over 35 degrees:
// 27.5 gives (27.5 - 10) / 35 = 0.5 between sectors 0 and 1, and 200 gives (200 - 190) / 35
// between 4 and 5.
TEST(SwcThreadTension, TheSectorsDivideTheDirection) {
    struct Case {
        double angle;
        int32_t current, second;
        double blend;
    };
    // Angles from 360 up are wrapped, so 370 behaves as 10. A negative angle is not: -30 gives
    // sector 0 alone, where 330 would lie between sectors 7 and 0.
    for (const Case& c :
         {Case{0, 0, 0, 0.5}, Case{9.9, 0, 0, 0.5}, Case{350, 0, 0, 0.5}, Case{360, 0, 0, 0.5}, Case{10, 0, 1, 0.0},
          Case{27.5, 0, 1, 0.5}, Case{45, 1, 2, 0.0}, Case{90, 2, 2, 0.5}, Case{332.5, 7, 0, 0.5}, Case{370, 0, 1, 0.0},
          Case{-30, 0, 0, 0.5}, Case{200, 4, 5, 10.0 / 35}}) {
        int32_t current = -1, second = -1;
        double blend = -1.0;
        ASSERT_TRUE(selectAngleSectors(c.angle, current, second, blend)) << c.angle;
        EXPECT_EQ(current, c.current) << c.angle;
        EXPECT_EQ(second, c.second) << c.angle;
        EXPECT_NEAR(blend, c.blend, 1e-12) << c.angle;
    }
    int32_t current = 0, second = 0;
    double blend = 0.0;
    // A NaN direction must be refused, since it belongs to no sector and would otherwise carry
    // into the blend.
    EXPECT_FALSE(selectAngleSectors(std::nan(""), current, second, blend));
}

TEST(SwcThreadTension, DirectionalFactorsComeFromTheAngleTablesAndBlendNeighbouringSectors) {
    FakeSewing sewing;
    CSwcTTShifterStrategyDependingOnDirectionOnly direction(sewing);
    double tension = 0.0, factor = 0.0;
    EXPECT_FALSE(direction.calculateThreadTension(tension, factor));  // no table
    direction.loadTables();
    fill(*direction.getCorrection(),
         pairs("SWC_TTADirectionFactor", {{-360, -36}, {360, 36}}));  // a tenth of the angle
    EXPECT_FALSE(direction.calculateThreadTension(tension, factor));  // no angle
    sewing.input(kPatternAngle, 300.0f);
    sewing.input(kCombinationAngle, 100.0f);
    // The two angles are added and brought back into one turn: 300 + 100 = 400 becomes 40, and a
    // tenth of it is 4.0.
    ASSERT_TRUE(direction.calculateThreadTension(tension, factor));
    EXPECT_NEAR(factor, 4.0, 1e-6);
    sewing.input(kPatternAngle, -400.0f);
    sewing.inputs.erase(kCombinationAngle);
    // The wrap keeps the sign, so -400 becomes -40 and the factor is -4.0. With the combination
    // angle erased, the pattern's angle counts alone.
    direction.calculateThreadTension(tension, factor);
    EXPECT_NEAR(factor, -4.0, 1e-6);

    CSwcTTShifterStrategyDependingOnDirectionAndScalings sectors(sewing);
    sectors.loadTables();
    sewing.input(kScaleX, 0.5f);
    sewing.input(kScaleY, 0.5f);
    // Each sector's table is flat at its number plus one, so the scalings have no influence and
    // the factor tells which sectors were mixed. At 27.5 degrees that is half of 1.0 and half of
    // 2.0, 1.5; at 90 degrees sector 2 alone gives 3.0.
    for (int n = 0; n < 8; ++n)
        fill(*sectors.getSector(n)->getCorrectionTable(),
             pairs("SWC_TTA_" + std::to_string(n) + "_AngleSector", {{0, n + 1.0}, {90, n + 1.0}}));
    EXPECT_TRUE(sectors.calculateThreadTension(tension, factor));
    EXPECT_NEAR(factor, 1.0, 1e-9);  // before any direction: sector 0 alone
    for (auto [angle, expected] :
         std::vector<std::pair<float, double>>{{27.5f, 1.5}, {90, 3.0}, {360, 1.0}, {-30, 1.0}}) {
        sewing.input(kPatternAngle, angle);
        // The notification picks the sectors and the blend; the calculation after it only mixes
        // their table values. A new angle must therefore be announced before its factor is asked
        // for.
        sectors.notifyDirectionChanged(sewing.getControlInput(kPatternAngle));
        sectors.calculateThreadTension(tension, factor);
        EXPECT_NEAR(factor, expected, 1e-9) << angle;
    }

    // A sector told of a parameter with a value sets the axis's emphasis from
    // its own table at that value; one without a value changes nothing.
    sewing.emphasis = 1.0f;
    sectors.getSector(3)->notifyParameterChanged(ParameterPtr(new CParameter(uint16_t{1})));
    EXPECT_FLOAT_EQ(sewing.emphasis, 1.0f);
    sewing.input(kScaleX, 45.0f);
    // Sector 3 has the flat table of 4.0, so the emphasis becomes 4.0 whatever key is made of the
    // 45.
    sectors.getSector(3)->notifyParameterChanged(sewing.getControlInput(kScaleX));
    EXPECT_FLOAT_EQ(sewing.emphasis, 4.0f);
}

TEST(SwcThreadTension, TheRegularPracticalStrategyCarriesTheUsersDeviationAcrossScalings) {
    FakeSewing sewing;
    sewing.stroke = 10.0;
    CSwcTTShifterStrategyRegularPracticalStitchPattern regular(sewing);
    regular.loadTables();
    // 10 x width + length: 4.0 at width 2, length 0; 5.0 at width 3, length 0 (tension x 10).
    fill(*regular.getTwoDimensionTable().getCorrection(),
         pairs("SWC_TTARegPractical", {{20, 4.0}, {30, 5.0}, {40, 6.0}}));
    sewing.input(kScaleX, 0.304f);  // 3.04 mm, looked up as 3.05
    double tension = 0.0, factor = 1.0;
    ASSERT_TRUE(regular.calculateThreadTension(tension, factor));
    // Width 3.05 at length 0 makes key 30.5. Between 30 and 40 the table rises from 5.0 to 6.0,
    // which gives 5.05, and a tenth of that is the tension 0.505.
    EXPECT_NEAR(tension, 0.505, 1e-6);
    EXPECT_EQ(factor, 1.0);
    // Transparent: the first application only records the scaling; a later one scales TEMP - DEFAULT.
    sewing.publish(kShowThreadTensionStrategy, new CVariant(true));
    const float temp = 0.6f;
    sewing.input(kThreadTension, 0.5f, &temp);
    sewing.input(kScaleX, 0.2f);
    // Scaling 0.2 is 2 mm of the 10 mm stroke, table value 4.0. It must be recorded before the
    // scaling changes, because the later step needs it as the divisor.
    regular.prepareScaleTracking();
    regular.applyThreadTensionShift(ParameterPtr());
    EXPECT_TRUE(sewing.written.empty());
    sewing.input(kScaleX, 0.3f);
    regular.applyThreadTensionShift(ParameterPtr());
    ASSERT_EQ(sewing.written.size(), 1u);
    // The user's deviation of 0.1 grows with the table from 4.0 to 5.0: 0.1 x 5 / 4 = 0.125 on top
    // of the new 0.5, so TEMP becomes 0.625.
    EXPECT_NEAR(sewing.written[0].value, 0.5 + 0.1 * 5.0 / 4.0, 1e-6);
    EXPECT_EQ(sewing.written[0].layer, ISwcThreadTensionContext::kTempLayer);
    // A table value of 0 at the previous scaling: the deviation is carried unscaled.
    CSwcTTShifterStrategyRegularPracticalStitchPattern empty(sewing);
    empty.loadTables();
    empty.applyThreadTensionShift(ParameterPtr());
    empty.applyThreadTensionShift(ParameterPtr());
    EXPECT_NEAR(sewing.written.back().value, 0.0 + 0.1, 1e-6);
    // Hidden: the axis offset is the table value less the pattern's DEFAULT.
    sewing.publish(kShowThreadTensionStrategy, new CVariant(false));
    regular.applyThreadTensionShift(ParameterPtr());
    EXPECT_NEAR(sewing.offset, 0.5 - 0.5, 1e-6);
}

// The offset runs from -1 to 1 and is mapped to a first key of (offset + 1) x 5. Offset 0 gives 5,
// which is key 50 in the combined table and reads as 5.0; the ends give 0.0 and 10.0.
TEST(SwcThreadTension, TheOffsetXKeyRunsFromZeroToTen) {
    FakeSewing sewing;
    CSwcTTShifterStrategyDependingOnOffsetX offsetX(sewing);
    offsetX.loadTables();
    fill(*offsetX.getTwoDimensionTable().getCorrection(), pairs("SWC_TTAOffsetXFactor", {{0, 0}, {100, 10}}));
    for (auto [offset, factor] : std::vector<std::pair<float, double>>{{0, 5.0}, {-1, 0.0}, {1, 10.0}}) {
        sewing.input(kOffsetX, offset);
        double tension = 0.0, f = 0.0;
        ASSERT_TRUE(offsetX.calculateThreadTension(tension, f));
        EXPECT_NEAR(f, factor, 1e-6) << offset;
    }
}

TEST(SwcThreadTension, TheHandlersBringTheResultToTheAxisAndThePattern) {
    FakeSewing sewing;
    sewing.texts["DefaultThreadTensionShifter"] = "";
    CSwcThreadTension tension(sewing);
    tension.selectDefaultShifter();
    EXPECT_EQ(tension.getShifter(), nullptr);
    // Hidden: the pattern's SEW_THREAD_TENSION stays, the axis gets offset and emphasis.
    sewing.input(kThreadTension, 0.5f);
    sewing.input(kThreadTensionBackup, 0.7f);
    sewing.publish(kShowThreadTensionStrategy, new CVariant(false));
    tension.updateThreadTensionStrategy();
    EXPECT_FALSE(tension.isTransparent());
    EXPECT_TRUE(sewing.written.empty());
    // The pipeline starts from the backup's 0.7 and takes off the pattern's DEFAULT of 0.5. In
    // hidden mode the axis carries that difference as an offset, while the pattern keeps showing
    // 0.5.
    EXPECT_NEAR(sewing.offset, 0.2, 1e-4);  // from the backup's default
    EXPECT_EQ(sewing.emphasis, 1.0f);
    EXPECT_EQ(sewing.moves, 1);
    // Transparent, TEMP = DEFAULT = 0.5, computed 0.6: both layers become 0.600.
    struct Case {
        float temp;
        std::vector<int32_t> layers;
    };
    // A TEMP equal to the DEFAULT counts as untouched and is written along with it. A TEMP that
    // differs is the user's own setting, so only layer 0 is written. The axis receives the
    // computed 0.6 in both cases.
    for (const Case& c : {Case{0.5f, {0, 2}}, Case{0.6f, {0}}}) {
        sewing.written.clear();
        sewing.input(kThreadTension, 0.5f, &c.temp);
        sewing.input(kThreadTensionBackup, 0.6f);
        sewing.publish(kShowThreadTensionStrategy, new CVariant(true));
        tension.updateThreadTensionStrategy();
        std::vector<int32_t> layers;
        for (const Written& w : sewing.written) {
            layers.push_back(w.layer);
            EXPECT_NEAR(w.value, 0.6, 1e-6);
        }
        EXPECT_EQ(layers, c.layers) << c.temp;
        EXPECT_FLOAT_EQ(sewing.tension, 0.6f);
    }
}

TEST(SwcThreadTension, TheStrategyParameterSelectsTheShifter) {
    FakeSewing sewing;
    sewing.texts["DefaultThreadTensionShifter"] = "TTSKorvsStrategyNeedleStrokeControlled";
    sewing.values["DefaultThreadTensionShifterEmphasis"] = 0.3;
    CSwcThreadTension tension(sewing);
    // A new parameter is made for each call, with the id under which the pattern sends its
    // strategy.
    auto strategy = [](int32_t v) { return ParameterPtr(new CParameter(391, new CVariant(v))); };
    tension.onThreadTensionParameterChanged(strategy(2));  // the practical switch is off: the default stays
    ASSERT_NE(tension.getShifter(), nullptr);
    EXPECT_FLOAT_EQ(tension.getShifter()->getShifterEmphasis(), 0.3f);
    EXPECT_EQ(sewing.resets, 1);
    // Kept only to compare addresses with the next selection; the shifter behind it may be gone by
    // then, so it must not be used.
    ISwcThreadTensionShifter* korvs = tension.getShifter();
    sewing.switches["PracticalStitchTTShifterIsEnabled"] = true;
    tension.onThreadTensionParameterChanged(strategy(2));
    EXPECT_NE(tension.getShifter(), korvs);
    tension.onThreadTensionParameterChanged(strategy(7));
    EXPECT_EQ(tension.getShifter(), nullptr);
    // Directional: only while its switch is published true; the pattern's angle then goes
    // back through the sewing controller, and from there to the strategy and the pipeline.
    sewing.input(kPatternAngle, 27.5f);
    const ParameterPtr angle = sewing.getControlInput(kPatternAngle);
    tension.onThreadTensionStrategyParameterChanged(ParameterPtr(new CParameter(402, new CVariant(int32_t{5}))));
    EXPECT_EQ(tension.getDirectionalStrategy(), nullptr);
    // No directional strategy is selected yet, so the angle has no taker and the pipeline is not
    // asked to run.
    tension.forwardParameterChange(angle);
    EXPECT_EQ(sewing.pipelineRequests, 0);
    sewing.publish(kDependingOnDirection, new CVariant(true));
    tension.onThreadTensionStrategyParameterChanged(ParameterPtr(new CParameter(402, new CVariant(int32_t{5}))));
    EXPECT_EQ(tension.getDirectionalStrategy(), &tension.getDirectionAndScalings());
    // Selecting the strategy asks the controller at once for the pattern's angle. Without this the
    // strategy would keep its starting sectors until the angle next changed.
    EXPECT_EQ(sewing.forwarded, std::vector<int32_t>({kPatternAngle}));
    tension.forwardParameterChange(angle);
    EXPECT_DOUBLE_EQ(tension.getDirectionAndScalings().getBlend(), 0.5);
    EXPECT_EQ(sewing.pipelineRequests, 1);
    // The step-stitch ratio: false without a feed reach.
    sewing.publish(kStepStitchRatio, new CVariant(int32_t{100}));
    sewing.input(kScaleX, 0.1f);
    sewing.input(kScaleY, 0.5f);
    EXPECT_TRUE(tension.isStepStitchRatioReached());
    sewing.reach = 0.0;
    EXPECT_FALSE(tension.isStepStitchRatioReached());
}

// The factor tables must answer 1.0 so that the delivered data leaves a computed tension as it is.
// The practical table is no factor table: it holds tensions times ten, so its 4.0 stands for 0.4.
TEST(SwcThreadTension, TheAuthoredTablesAreNeutral) {
    PDU::CValueCorrection direction("SWC_TTADirectionFactor", 1);
    fill(direction, testsupport::authoredText("SWC_TTADirectionFactor1.xml"));
    EXPECT_DOUBLE_EQ(direction.correct(123.0), 1.0);
    for (int n = 0; n < 8; ++n) {
        const std::string name = "SWC_TTA_" + std::to_string(n) + "_AngleSector";
        PDU::CValueCorrection sector(name, 1);
        fill(sector, testsupport::authoredText(name + "1.xml"));
        double value = 0.0;
        twoKeyLookup(sector, 4.0, 2.5, value);
        EXPECT_DOUBLE_EQ(value, 1.0) << name;
    }
    PDU::CValueCorrection offset("SWC_TTAOffsetXFactor", 1);
    fill(offset, testsupport::authoredText("SWC_TTAOffsetXFactor1.xml"));
    double value = 0.0;
    twoKeyLookup(offset, 5.0, 2.5, value);
    EXPECT_DOUBLE_EQ(value, 1.0);
    PDU::CValueCorrection practical("SWC_TTARegPractical", 1);
    fill(practical, testsupport::authoredText("SWC_TTARegPractical1.xml"));
    twoKeyLookup(practical, 4.0, 2.5, value);
    EXPECT_DOUBLE_EQ(value, 4.0);
}

// ------------------------------------------------- the running sewing side

namespace {

// The real sewing controller with its worker and coordinate distributor; the
// pattern's strategy arrives through the two out-operations.
class SwcThreadTensionHookUp : public ControllerFixture {
protected:
    // The base class has to build the controller first, since the distributor is reached through
    // its worker. If the worker is of another type, the assertion ends the set-up and the test
    // body does not run.
    void SetUp() override {
        ControllerFixture::SetUp();
        auto* worker = dynamic_cast<CSwcSewingWorkerDualLayerCoords*>(controller().getItsCSwcSewingWorker());
        ASSERT_NE(worker, nullptr);
        distributor_ = worker->getItsCSwcCoordDistributor();
    }
    void TearDown() override {
        // The axis belongs to the process-wide axis server, so an offset left here would show up
        // in the next test. It is reset before the base class takes down what onSwc() runs on.
        onSwc([] { CSwcAxisServer::getInstance().getThreadTensionAxis()->reset(); });
        ControllerFixture::TearDown();
    }
    // The authored sewing configuration with some keys replaced (numbers as stored, with a trailing blank).
    void configure(const std::map<std::string, std::string>& keys) {
        // Each call starts again from the authored text, so keys replaced by an earlier call are
        // back at their authored values unless they are named again.
        std::string text = testsupport::authoredText("SwcConfiguration1.xml");
        for (const auto& [key, value] : keys) {
            const std::string open = "<" + key + ">", close = "</" + key + ">";
            const std::size_t from = text.find(open);
            const std::size_t to = text.find(close);
            // A key can only be replaced, not added. A misspelled name stops here instead of
            // leaving the authored value in force unnoticed.
            ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << key;
            text.replace(from + open.size(), to - from - open.size(), value);
        }
        ASSERT_TRUE(testsupport::loadText(text, *controller().getItsCSwcConfiguration()));
    }
    // A control input with DEFAULT and TEMP.
    void input(int32_t id, float def, float temp) {
        auto* p = new CParameter(static_cast<uint16_t>(id), new CVariant(def));
        p->setTempValue(new CVariant(temp));
        processor_.controlInputs[id] = MMU::CRcPtr<CParameter>(p);
    }
    template <class Operation>
    void strategy(int32_t id, int32_t value) {
        // The operation is handed only the id and fetches the value itself, so the value has to be
        // in place before the operation runs.
        processor_.stateOutputs[id] = parameter(static_cast<uint16_t>(id), value);
        onSwc([&] { Operation(&controller()).onSOChangeValue(id); });
    }
    // Picks the thread-tension entries out of everything the processor was given, in the order
    // they came. The processor's list keeps growing, so tests clear it before the step they want
    // to observe.
    std::vector<float> tensionWrites() const {
        std::vector<float> out;
        for (const auto& p : processor_.values)
            if (p->getId() == kThreadTension) out.push_back(p->getValue(CParameter::TEMP, true)->asFloat());
        return out;
    }
    static float axisOffset() {
        return CSwcAxisServer::getInstance().getThreadTensionAxis()->getMyThreadTensionShiftOffset();
    }

    // Borrowed from the controller's worker in SetUp() and not deleted here.
    CSwcCoordDistributor* distributor_ = nullptr;
};

}  // namespace

TEST_F(SwcThreadTensionHookUp, TheDistributorsShifterFollowsTheConfigurationAndTheStitches) {
    ISwcThreadTensionShifter* constructed = distributor_->getThreadTension().getShifter();
    EXPECT_NE(dynamic_cast<CSwcTTShifterEmpiricalStrategyThreadConsumptionControlled*>(constructed), nullptr);
    // A new distributor already has a shifter from its construction; startBehavior() replaces that
    // choice with what the configuration says.
    onSwc([&] { distributor_->startBehavior(); });  // the authored configuration names none
    EXPECT_EQ(distributor_->getThreadTension().getShifter(), nullptr);

    // Thread consumption of a stitch: 4 mm across and 3 mm feed are 5 mm of thread.
    configure({{"DefaultThreadTensionShifter", "TTShifterEmpiricalStrategyThreadConsumptionControlled"},
               {"EmpTTShifterOffsetFNBStrokeMm5", "0.05 "}});
    onSwc([&] {
        // Loading a configuration does not by itself exchange the shifter, so the default is
        // selected again before the stitch is computed.
        distributor_->getThreadTension().selectDefaultShifter();
        distributor_->computeThreadConsumption(USP::CUspDualLayeredCommand::create(10, 0.0, 0.0, 3.0, 0.0, 0.0, false),
                                               USP::CUspDualLayeredCommand::create(10, 0.0, 4.0, 0.0, 0.0, 0.0, false));
    });
    EXPECT_FLOAT_EQ(axisOffset(), 0.05f);

    // The needle-side step tells the needle-position shifter the new position.
    configure({{"DefaultThreadTensionShifter", "TTSNeedlePositionControlled"},
               {"DefaultThreadTensionShifterEmphasis", "0.2 "}});
    onSwc([&] {
        distributor_->getThreadTension().selectDefaultShifter();
        distributor_->doMoveAbsoluteXAxis(4.5f);
    });
    // 4.5 mm is the end of the stroke, where the position shifter gives its whole emphasis, here
    // the configured 0.2.
    EXPECT_FLOAT_EQ(axisOffset(), 0.2f);
}

TEST_F(SwcThreadTensionHookUp, ThePatternsStrategyReachesThePipeline) {
    configure(
        {{"DefaultThreadTensionShifter", "TTSNeedlePositionControlled"}, {"PracticalStitchTTShifterIsEnabled", "1 "}});
    onSwc([&] { distributor_->startBehavior(); });
    input(kThreadTension, 0.5f, 0.5f);
    input(kThreadTensionBackup, 0.6f, 0.6f);
    input(kScaleX, 0.5f, 0.5f);

    // Strategy 2 with its switch on: the practical stitch pattern.
    strategy<COutOpThreadTensionStrategy>(391, 2);
    EXPECT_NE(dynamic_cast<CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern*>(
                  distributor_->getThreadTension().getShifter()),
              nullptr);

    // No shifter: the pipeline starts from the backup; hidden, the axis is offset
    // and the pattern's tension stays.
    publish(parameter(kShowThreadTensionStrategy, false));
    processor_.values.clear();
    // One change of the strategy does both things checked below: it removes the shifter and runs
    // the pipeline, which sets the offset to 0.6 - 0.5 = 0.1.
    strategy<COutOpThreadTensionStrategy>(391, 7);
    EXPECT_EQ(distributor_->getThreadTension().getShifter(), nullptr);
    EXPECT_FALSE(distributor_->getThreadTension().isTransparent());
    EXPECT_NEAR(axisOffset(), 0.1f, 1e-6);
    EXPECT_TRUE(tensionWrites().empty());

    // Transparent: the axis takes the tension itself and both layers show it,
    // unless the user's TEMP value differs from the DEFAULT.
    publish(parameter(kShowThreadTensionStrategy, true));
    struct Case {
        float temp;
        std::size_t writes;
    };
    // With TEMP equal to DEFAULT both layers are written. With TEMP at 0.7 against 0.5 only one
    // write remains, and it still carries the backup's 0.6.
    for (const Case& c : {Case{0.5f, 2}, Case{0.7f, 1}}) {
        input(kThreadTension, 0.5f, c.temp);
        processor_.values.clear();
        strategy<COutOpThreadTensionStrategy>(391, 7);
        EXPECT_TRUE(distributor_->getThreadTension().isTransparent());
        // The offset of 0.1 from the hidden run has to be gone, or the axis would add it to a
        // tension that already contains it.
        EXPECT_EQ(axisOffset(), 0.0f);
        const std::vector<float> writes = tensionWrites();
        EXPECT_EQ(writes.size(), c.writes) << c.temp;
        for (float w : writes) EXPECT_FLOAT_EQ(w, 0.6f) << c.temp;
    }
}

TEST_F(SwcThreadTensionHookUp, TheDirectionalStrategyTakesThePatternsAngleThroughTheController) {
    onSwc([&] { distributor_->startBehavior(); });
    input(kThreadTension, 0.5f, 0.5f);
    processor_.controlInputs[kPatternAngle] = parameter(kPatternAngle, 20.0f);
    strategy<COutOpThreadTensionStrategyDirectionalSewing>(402, 5);
    EXPECT_EQ(distributor_->getThreadTension().getDirectionalStrategy(), nullptr);  // switch not published

    publish(parameter(kDependingOnDirection, true));
    // The switch is looked at when the strategy arrives, so the strategy is sent again after the
    // switch has been published.
    strategy<COutOpThreadTensionStrategyDirectionalSewing>(402, 5);
    CSwcTTShifterStrategyDependingOnDirectionAndScalings& scalings =
        distributor_->getThreadTension().getDirectionAndScalings();
    EXPECT_EQ(distributor_->getThreadTension().getDirectionalStrategy(), &scalings);
    EXPECT_NEAR(scalings.getBlend(), 10.0 / 35.0, 1e-9);  // sectors 0 and 1 at 20 degrees

    // A later change of the angle goes the same way.
    processor_.controlInputs[kPatternAngle] = parameter(kPatternAngle, 62.5f);
    onSwc([&] { controller().forwardParameterChange(processor_.controlInputs[kPatternAngle]); });
    // 62.5 lies between sectors 1 and 2, whose blend starts at 45 degrees: (62.5 - 45) / 35 = 0.5.
    EXPECT_NEAR(scalings.getBlend(), 0.5, 1e-9);

    // Value 4 exchanges the strategy for the one that uses the direction alone, and value 3 leaves
    // none selected, though the switch is still published as true.
    strategy<COutOpThreadTensionStrategyDirectionalSewing>(402, 4);
    EXPECT_NE(dynamic_cast<CSwcTTShifterStrategyDependingOnDirectionOnly*>(
                  distributor_->getThreadTension().getDirectionalStrategy()),
              nullptr);
    strategy<COutOpThreadTensionStrategyDirectionalSewing>(402, 3);
    EXPECT_EQ(distributor_->getThreadTension().getDirectionalStrategy(), nullptr);
}

}  // namespace swc_tests
