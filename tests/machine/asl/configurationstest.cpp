/*
 * Checks how the stitch regulator's settings object is loaded, written back and described. Each
 * test builds a Linked, which ties one configuration to five other objects, so a load can be
 * judged both by the configuration's getters and by what reached those objects. Loads go through a
 * TextStore that finds the text under the class name; writing goes through toXmlEnv.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "asl/caslconfigurations.h"
#include "asl/cgetresolutionx.h"
#include "asl/cgetresolutiony.h"
#include "seri/attributes.h"
#include "seri/icomplextype.h"
#include "support/textstore.h"

namespace asl_tests {

using ASL::CAslConfigurations;

namespace {

// An owner of nested settings: one number read in place.
class NestedOwner : public SERI::IComplexType {
public:
    // Keeps the pointer and not a copy of the text, so the name must outlive the object; Linked
    // passes string literals.
    explicit NestedOwner(const char* className) : className_(className) {}
    const char* getClassName() override { return className_; }
    void describeAttributes(SERI::ISerContext& context) override { SERI::addAttribute(context, "Value", value); }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
    int32_t value = 0;

private:
    const char* className_;
};

// The members exist before the constructor body runs, so their addresses can be handed over there.
// The configuration is declared last and so destroyed first, while the objects it was given still
// exist.
struct Linked {
    Linked() {
        configuration.setGetResolutionX(&x);
        configuration.setGetResolutionY(&y);
        configuration.setGetSensorData(&sensorData);
        configuration.setSewWithDqp(&sewing);
        configuration.setTestDqpSensor(&sensorTest);
    }
    ASL::CGetResolutionX x{nullptr, nullptr};
    ASL::CGetResolutionY y{nullptr, nullptr};
    NestedOwner sensorData{"ASL_CGetSensorData"};
    NestedOwner sewing{"ASL_CSewWithDqp"};
    NestedOwner sensorTest{"ASL_CTestDqpSensor"};
    CAslConfigurations configuration;
};

// The v attribute of each nested element repeats the class name that Linked gives the matching
// NestedOwner.
const char* const kStored =
    "<root>\n<ASL_CAslConfigurations ID=\"1\" VERSION=\"0\">\n"
    "<DQP_RESOLUTION_RETRY_MAX>3 </DQP_RESOLUTION_RETRY_MAX>\n"
    "<ON_STREAM_ERROR_RETRY_COUNTER_MAX>4 </ON_STREAM_ERROR_RETRY_COUNTER_MAX>\n"
    "<DQP_Stitch_Length_Min>1000 </DQP_Stitch_Length_Min>\n"
    "<DQP_Stitch_Length_Max>4000 </DQP_Stitch_Length_Max>\n"
    "<DQP_FOOT_STITCH_WITH>2.500000e+000 </DQP_FOOT_STITCH_WITH>\n"
    "<MsgCheckDqpFoot>check</MsgCheckDqpFoot>\n"
    "<MsgDqpFootUpdateFailed>failed</MsgDqpFootUpdateFailed>\n"
    "<MsgRemoveFoot>remove</MsgRemoveFoot>\n"
    "<DQPCalculationConfiguration v=\"ASL_CGetSensorData\">\n<Value>11 </Value>\n</DQPCalculationConfiguration>\n"
    "<SEW_WITH_DQP v=\"ASL_CSewWithDqp\">\n<Value>12 </Value>\n</SEW_WITH_DQP>\n"
    "<DQPSensorTest v=\"ASL_CTestDqpSensor\">\n<Value>13 </Value>\n</DQPSensorTest>\n"
    "</ASL_CAslConfigurations>\n</root>\n";

}  // namespace

TEST(AslConfigurationsTest, ValuesBeforeALoadAndAfterALoadThatFindsNothing) {
    Linked l;
    // Unlike the configuration's own retry maximum of 0, so a failed load that passed its value on
    // would turn 5 and 6 into 0 and show up below.
    l.x.setRetryMax(5);
    l.y.setRetryMax(6);
    testsupport::TextStore store;  // holds no object
    // The first pass reads the values as constructed, the second after the failed load. Both meet
    // the same expectations, so a load that finds nothing must change nothing.
    for (bool loaded : {false, true}) {
        if (loaded) {
            EXPECT_FALSE(store.loadObject(l.configuration));
        }
        const CAslConfigurations& c = l.configuration;
        EXPECT_STREQ(l.configuration.getClassName(), "ASL_CAslConfigurations");
        EXPECT_EQ(l.configuration.getObjectId(), 1);
        EXPECT_EQ(c.getStreamErrorRetryMax(), 2);
        EXPECT_EQ(c.getResolutionRetryMax(), 0);
        EXPECT_EQ(c.getStitchLengthMin(), 0u);
        EXPECT_EQ(c.getStitchLengthMax(), 0u);
        EXPECT_EQ(c.getFootStitchWidth(), 0.0f);
        EXPECT_EQ(c.getMsgCheckDqpFoot(), "");
        EXPECT_EQ(c.getMsgDqpFootUpdateFailed(), "");
        EXPECT_EQ(c.getMsgRemoveFoot(), "");
        EXPECT_EQ(l.x.getRetryMax(), 5) << "loaded " << loaded;
        EXPECT_EQ(l.y.getRetryMax(), 6) << "loaded " << loaded;
    }
}

TEST(AslConfigurationsTest, ALoadFillsTheFieldsTheNestedOwnersAndBothResolutionCommands) {
    Linked l;
    testsupport::TextStore store;
    store.texts[CAslConfigurations::kClassName] = kStored;
    ASSERT_TRUE(store.loadObject(l.configuration));
    const CAslConfigurations& c = l.configuration;
    // One stored number arrives in three places: the configuration and both resolution commands.
    EXPECT_EQ(c.getResolutionRetryMax(), 3);
    EXPECT_EQ(l.x.getRetryMax(), 3);
    EXPECT_EQ(l.y.getRetryMax(), 3);
    EXPECT_EQ(c.getStreamErrorRetryMax(), 4);
    EXPECT_EQ(c.getStitchLengthMin(), 1000u);
    EXPECT_EQ(c.getStitchLengthMax(), 4000u);
    // 2.5 has an exact float representation, so comparing for equality is sound here.
    EXPECT_EQ(c.getFootStitchWidth(), 2.5f);
    EXPECT_EQ(c.getMsgCheckDqpFoot(), "check");
    EXPECT_EQ(c.getMsgDqpFootUpdateFailed(), "failed");
    EXPECT_EQ(c.getMsgRemoveFoot(), "remove");
    // The three nested values differ, so links that were mixed up would be noticed.
    EXPECT_EQ(l.sensorData.value, 11);
    EXPECT_EQ(l.sewing.value, 12);
    EXPECT_EQ(l.sensorTest.value, 13);

    // Written back, the attributes keep their stored order.
    const std::string xml = testsupport::toXmlEnv(l.configuration);
    const char* const order[] = {"DQP_RESOLUTION_RETRY_MAX",
                                 "ON_STREAM_ERROR_RETRY_COUNTER_MAX",
                                 "DQP_Stitch_Length_Min",
                                 "DQP_Stitch_Length_Max",
                                 "DQP_FOOT_STITCH_WITH",
                                 "MsgCheckDqpFoot",
                                 "MsgDqpFootUpdateFailed",
                                 "MsgRemoveFoot",
                                 "DQPCalculationConfiguration",
                                 "SEW_WITH_DQP",
                                 "DQPSensorTest"};
    size_t at = 0;
    for (const char* name : order) {
        // The search starts at the previous match, so a name written too early is not found and
        // the assertion fails. The leading "<" keeps closing tags from matching.
        const size_t next = xml.find(std::string("<") + name, at);
        ASSERT_NE(next, std::string::npos) << name << " in " << xml;
        at = next;
    }
}

TEST(AslConfigurationsDeathTest, DescribingWithALinkUnsetIsFatal) {
    for (int unset = 0; unset < 5; ++unset) {
        // Built anew in each pass, so exactly one link is missing at a time.
        Linked l;
        if (unset == 0) l.configuration.setGetResolutionX(nullptr);
        if (unset == 1) l.configuration.setGetResolutionY(nullptr);
        if (unset == 2) l.configuration.setGetSensorData(nullptr);
        if (unset == 3) l.configuration.setSewWithDqp(nullptr);
        if (unset == 4) l.configuration.setTestDqpSensor(nullptr);
        // The statement runs in a child process, whose error output must contain the text; the
        // test itself carries on with the next link.
        EXPECT_DEATH(testsupport::toXmlEnv(l.configuration), "Assertion failed") << "link " << unset;
    }
}

}  // namespace asl_tests
