/*
 * Follows the rotary hook selection from its stored XML to a digital output. A text store supplies
 * the object, loadAndApply() reads it and drives the point registered as "doRotaryHookSelect", and
 * a recording output keeps the calls in order. The store also notes the class name of each load,
 * so both ends of the path can be checked. Further cases leave out the manager, the point or the
 * store to pin down which steps still run, and the last one reads the object without applying it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "iopi/idigitalinput.h"
#include "support/fakedigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopmgr/ciopointmgr.h"
#include "mac/crotaryhookconfiguration.h"
#include "seri/istreamer.h"
#include "support/servicetable.h"
#include "support/textstore.h"

namespace macrotaryhook_tests {

using MAC::CRotaryHookConfiguration;

namespace {

// Stored objects as XML texts by class name; notes the class of every load.
class FakePersistence : public testsupport::TextStore {
public:
    bool loadObject(SERI::IComplexType& object) override {
        // Noted before the base class looks for a text, so a load that finds nothing counts too;
        // the case with nothing stored relies on this.
        loads.push_back(object.getClassName());
        return testsupport::TextStore::loadObject(object);
    }

    std::vector<std::string> loads;
};

class FakeOutput : public IOPI::IDigitalOutput {
public:
    bool stop() override { return record("stop"); }
    bool start() override { return record("start"); }
    bool initialize() override { return record("initialize"); }
    uint32_t getRangeMax() override { return 1; }
    uint32_t getRangeMin() override { return 0; }
    bool setValue(uint32_t value) override { return record("set " + std::to_string(value)); }
    // Answers true whatever the call, so the code under test meets an output that accepts
    // everything and its whole sequence is kept; setValue(1) is noted as "set 1".
    bool record(const std::string& call) {
        calls.push_back(call);
        return true;
    }
    std::vector<std::string> calls;
};

std::string stored(const char* select) {
    return std::string("<root>\n<MAC_RotaryHookConfiguration ID=\"1\" VERSION=\"1\">\n<RotaryHookSelect>") + select +
           "</RotaryHookSelect>\n</MAC_RotaryHookConfiguration>\n</root>\n";
}

using Calls = std::vector<std::string>;

}  // namespace

TEST(CRotaryHookConfigurationTest, AppliesTheStoredSelectionToTheOutput) {
    struct Case {
        const char* stored;  // null: nothing stored
        Calls calls;
    };
    const Case cases[] = {
        {"1 ", {"stop", "start", "set 1", "initialize"}},
        {"0 ", {"stop", "start", "set 0", "initialize"}},
        {nullptr, {"stop", "start", "set 0", "initialize"}},  // default false
    };
    for (const Case& c : cases) {
        FakePersistence persistence;
        if (c.stored != nullptr) persistence.texts[CRotaryHookConfiguration::kClassName] = stored(c.stored);
        IOPMgr::CIOPointMGR points;
        FakeOutput output;
        points.registerIOPoint("doRotaryHookSelect", &output);
        CRotaryHookConfiguration::loadAndApply(&persistence, &points);
        EXPECT_EQ(persistence.loads, Calls{"MAC_RotaryHookConfiguration"});
        // The whole list is compared, so order counts: the value is set after stop and start and
        // before initialize.
        EXPECT_EQ(output.calls, c.calls) << (c.stored ? c.stored : "none");
    }
}

TEST(CRotaryHookConfigurationTest, MissingOrWronglyTypedOutputIsSkipped) {
    FakePersistence persistence;
    persistence.texts[CRotaryHookConfiguration::kClassName] = stored("1 ");
    CRotaryHookConfiguration::loadAndApply(&persistence, nullptr);  // no IO-point manager
    IOPMgr::CIOPointMGR points;
    CRotaryHookConfiguration::loadAndApply(&persistence, &points);  // no point of that name
    testsupport::FakeDigitalInput input;
    points.registerIOPoint("doRotaryHookSelect", &input);
    CRotaryHookConfiguration::loadAndApply(&persistence, &points);  // not an output
    // The input has the right name but the wrong type; a sum of 0 shows that no call reached it.
    EXPECT_EQ(input.stops + input.starts + input.initializations, 0);
    // Three calls made three loads: the object is read even when there is nothing to apply it to.
    EXPECT_EQ(persistence.loads.size(), 3u);

    // Without a persistence manager the default is applied.
    IOPMgr::CIOPointMGR withOutput;
    FakeOutput output;
    withOutput.registerIOPoint("doRotaryHookSelect", &output);
    CRotaryHookConfiguration::loadAndApply(nullptr, &withOutput);
    EXPECT_EQ(output.calls, (Calls{"stop", "start", "set 0", "initialize"}));
}

TEST(CRotaryHookConfigurationTest, ReadsItsStoredFormAndTheShippedObject) {
    CRotaryHookConfiguration configuration;
    EXPECT_STREQ(configuration.getClassName(), "MAC_RotaryHookConfiguration");
    EXPECT_EQ(configuration.getVersion(), 1);
    EXPECT_FALSE(configuration.getRotaryHookSelect());
    FakePersistence persistence;
    persistence.texts[CRotaryHookConfiguration::kClassName] = stored("1 ");
    ASSERT_TRUE(persistence.loadObject(configuration));
    EXPECT_TRUE(configuration.getRotaryHookSelect());

    std::ifstream file(TQX_APPDATA_DIR "/MAC_RotaryHookConfiguration1.xml", std::ios::binary);
    ASSERT_TRUE(file.good());
    std::ostringstream text;
    text << file.rdbuf();
    persistence.texts[CRotaryHookConfiguration::kClassName] = text.str();
    // The same object is loaded again, so the stored false has to replace the true read before; a
    // load that left the member alone would fail here.
    ASSERT_TRUE(persistence.loadObject(configuration));
    EXPECT_FALSE(configuration.getRotaryHookSelect());
}

}  // namespace macrotaryhook_tests
