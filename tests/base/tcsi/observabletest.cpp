// The observables registry and its entries: value records byte for byte,
// reactive entries before and after the start, list order and removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytesink.h"
#include "framework/omcomponentstate.h"
#include "framework/omleafstate.h"
#include "framework/omstatechart.h"
#include "framework/omthread.h"
#include "support/frameworkharness.h"
#include "tcsi/cobservablebool.h"
#include "tcsi/cobservablefloat.h"
#include "tcsi/cobservablelong.h"
#include "tcsi/cobservablereactive.h"
#include "tcsi/cobservablesadmin.h"
#include "tcsi/ctracesource.h"
#include "support/servicetable.h"

namespace tcsi_tests {

using namespace TCSI;

namespace obstest {

// The registry is shared by the whole process, so this shows every value entry still registered.
// Tests that expect exact bytes therefore rely on earlier ones having removed theirs.
std::vector<uint8_t> values() {
    std::vector<uint8_t> out;
    ByteSink sink(&out);
    CObservablesAdmin::instance()->writeValues(sink);
    return out;
}

std::vector<uint8_t> reactives() {
    std::vector<uint8_t> out;
    ByteSink sink(&out);
    CObservablesAdmin::instance()->writeReactives(sink);
    return out;
}

// An entry that writes one marker byte.
class Marker : public IObservable {
public:
    explicit Marker(uint8_t mark) : mark_(mark) {}
    void writeTo(BTI::ITypedWriter& writer) override { writer << mark_; }

private:
    uint8_t mark_;
};

// A statechart of one leaf "Idle" under its root.
class Idle : public OMLeafState {
public:
    using OMLeafState::OMLeafState;
};

// Passes the default entry straight on to the state in initial, which has to be set before the
// chart is started. The state is not owned.
class Root : public OMComponentState {
public:
    void enterDefault() override { initial->enterDefault(); }
    OMState* initial = nullptr;
};

class Chart : public CObservableReactive {
public:
    // Without a name the object is reported under its class name once it runs. With withStates
    // false no root state is set, and the entry has no statechart to report.
    explicit Chart(const char* name = nullptr, bool withStates = true)
        : CObservableReactive(name), idle_(&root_, &root_) {
        root_.initial = &idle_;
        if (withStates) setRootState(&root_);
    }
    // The states are members and are destroyed before the base class's destructor runs, so the
    // root is detached first; otherwise the base would be left pointing at a dead state.
    ~Chart() override { setRootState(nullptr); }

private:
    // Declared before idle_, so it is already built when idle_ is constructed with its address.
    Root root_;
    Idle idle_;
};

// A declared statechart: "Working" holding "Waiting" and "Running", each its
// own state of the class.
class Declared : public CObservableReactive {
public:
    Declared() {
        auto working = chart_.orState("Working");
        chart_.leaf("Waiting", working);
        chart_.leaf("Running", working);
        setRootState(chart_.getRoot());
    }
    // As in Chart, the states live in a member that is gone before the base is destroyed, so the
    // root is detached here.
    ~Declared() override { setRootState(nullptr); }
    // The name given here reappears in the reported state, joined to the state's own name as
    // CDeclared_Working.
    OMStatechartOf<Declared> chart_{this, "CDeclared"};
};

}  // namespace obstest

using namespace obstest;

TEST(Observables, ValueRecordsInRegistrationOrder) {
    CTraceSource tcs("TCS", TL_ERROR);
    // Checked first because the expected records begin with this id, low byte first: BC B1 B1 0E.
    ASSERT_EQ(CTraceSource::computeId("TCS"), 0x0EB1B1BCu);
    CObservableLong speed("Speed", tcs, -5);
    CObservableBool on("On", tcs, true);
    CObservableFloat ratio("Ratio", tcs, 0.0f);
    // The owner changes the value directly; the record shows the current one.
    ratio.setValue(1.5f);
    // A record is the source's id, the name with its 16-bit length, one byte that differs with the
    // observable's class, and the value. Speed's -5 is 0xFFFFFFFB and appears as FB FF FF FF;
    // Ratio's 1.5 has the bit pattern 0x3FC00000 and appears as 00 00 C0 3F.
    const std::vector<uint8_t> expected = {
        0xBC, 0xB1, 0xB1, 0x0E, 0x05, 0x00, 'S', 'p', 'e',  'e',  'd',  0x07, 0xFB, 0xFF, 0xFF, 0xFF,  // Speed
        0xBC, 0xB1, 0xB1, 0x0E, 0x02, 0x00, 'O', 'n', 0x00, 0x01, 0x00,                                // On
        0xBC, 0xB1, 0xB1, 0x0E, 0x05, 0x00, 'R', 'a', 't',  'i',  'o',  0x06, 0x00, 0x00, 0xC0, 0x3F,  // Ratio
    };
    EXPECT_EQ(values(), expected);
    EXPECT_TRUE(reactives().empty());
}

TEST(Observables, NameIsCopiedAndDestructionUnregisters) {
    CTraceSource source("OBS", TL_ERROR);
    std::string name = "Temp";
    {
        CObservableLong temp(name.c_str(), source, 7);
        // Overwriting the caller's string with another of the same length would show in the record
        // if the observable had kept only the pointer.
        name = "Xxxx";
        EXPECT_EQ(values(), cat({le32(source.getId()), str("Temp"), {0x07}, le32(7)}));
    }
    EXPECT_TRUE(values().empty());
}

TEST(Observables, EmptyValueListAnswersOnlyTheCode) {
    std::vector<uint8_t> out;
    ByteSink sink(&out);
    // Written by the caller ahead of the list. An empty list adds neither a count nor an end mark
    // behind it.
    sink << static_cast<uint32_t>(3);
    CObservablesAdmin::instance()->writeValues(sink);
    EXPECT_EQ(out, le32(3));
}

TEST(Observables, UnregisterRemovesTheFirstEqualEntryOnly) {
    CObservablesAdmin* admin = CObservablesAdmin::instance();
    Marker a(0xA), b(0xB);
    admin->registerValue(&a);
    admin->registerValue(&b);
    // The list is now A, B, A. Removing a has to take the first match and leave B, A; taking the
    // last would leave A, B.
    admin->registerValue(&a);
    admin->unregisterValue(&a);
    EXPECT_EQ(values(), (std::vector<uint8_t>{0xB, 0xA}));
    admin->unregisterValue(&a);
    EXPECT_EQ(values(), (std::vector<uint8_t>{0xB}));
    // Twice: the list stays as it is.
    admin->unregisterValue(&a);
    EXPECT_EQ(values(), (std::vector<uint8_t>{0xB}));
    // The lists are separate.
    admin->registerReactive(&a);
    // b is not in the reactive list, so this changes nothing there, and it must not reach over to
    // b's entry among the values.
    admin->unregisterReactive(&b);
    EXPECT_EQ(values(), (std::vector<uint8_t>{0xB}));
    EXPECT_EQ(reactives(), (std::vector<uint8_t>{0xA}));
    // The markers are local variables that do not unregister themselves, so they have to be off
    // both lists before the test returns.
    admin->unregisterReactive(&a);
    admin->unregisterValue(&b);
    EXPECT_TRUE(values().empty());
    EXPECT_TRUE(reactives().empty());
}

TEST(Observables, RegistryLifeCycle) {
    CObservablesAdmin::create();
    CObservablesAdmin* admin = CObservablesAdmin::instance();
    // A second create keeps the existing registry, so pointers obtained earlier stay good.
    CObservablesAdmin::create();
    EXPECT_EQ(CObservablesAdmin::instance(), admin);
    EXPECT_EQ(CObservablesAdmin::getExisting(), admin);
    CTraceSource source("OBS", TL_ERROR);
    {
        CObservableBool flag("Flag", source, false);
        // The registry goes while flag is still registered, so flag's destructor at the end of
        // this block runs without one.
        CObservablesAdmin::destroy();
        EXPECT_EQ(CObservablesAdmin::getExisting(), nullptr);
    }
    // An observable that outlives the registry does not make a new one.
    EXPECT_EQ(CObservablesAdmin::getExisting(), nullptr);
    // One built before create makes the registry.
    CObservableBool late("Late", source, true);
    ASSERT_NE(CObservablesAdmin::getExisting(), nullptr);
    EXPECT_EQ(values(), cat({le32(source.getId()), str("Late"), {0x00, 0x01, 0x00}}));
}

TEST(ObservablesDeath, BrokenPreconditionsAreFatal) {
    // In this style googletest runs the test program anew for a death check instead of only
    // forking, which matters once a process has more than one thread.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(CObservablesAdmin::instance()->registerValue(nullptr), "");
    EXPECT_DEATH(CObservablesAdmin::instance()->registerReactive(nullptr), "");
    // The create makes sure that the first destroy has a registry to remove, so the death has to
    // come from the second one.
    EXPECT_DEATH(
        {
            CObservablesAdmin::create();
            CObservablesAdmin::destroy();
            CObservablesAdmin::destroy();
        },
        "");
}

class ObservableReactive : public ::testing::Test {
protected:
    // Built before the test body and destroyed after it, so charts that are local to a body are
    // gone before the framework is.
    testsupport::FrameworkHarness fw;
};

TEST_F(ObservableReactive, NotStartedThenClassNamesOnceStarted) {
    Chart chart;
    // A reactive record is a thread id, a name and a state. Before the start the id is 0, the
    // state reads "not started", and an object without a given name shows question marks.
    const std::vector<uint8_t> before = cat({le32(0), str("???"), str("not started")});
    EXPECT_EQ(reactives(), before);
    ASSERT_TRUE(chart.startBehavior());
    EXPECT_TRUE(chart.isStarted());
    // The thread is known only once the chart runs, so the expected record is built from the
    // running chart.
    const uint32_t threadId = chart.getThread()->getOsThreadId();
    EXPECT_EQ(chart.getThreadId(), threadId);
    EXPECT_EQ(reactives(),
              cat({le32(threadId), str("class tcsi_tests::obstest::Chart"), str("class tcsi_tests::obstest::Idle")}));
}

TEST_F(ObservableReactive, GivenNameKeptAndEntriesInOrder) {
    Chart named("Drive");
    Chart bare(nullptr, false);  // no statechart yet: writes nothing
    Chart second("Second");
    // The entry between the two writes nothing at all, not even an empty record, and does not end
    // the list.
    EXPECT_EQ(reactives(),
              cat({le32(0), str("Drive"), str("not started"), le32(0), str("Second"), str("not started")}));
    ASSERT_TRUE(named.startBehavior());
    EXPECT_STREQ(named.getName(), "Drive");
    // Only the first chart has been started, so its record changes while the second keeps its 0
    // and "not started". The given name stays and is not replaced by the class name.
    EXPECT_EQ(reactives(), cat({le32(named.getThreadId()), str("Drive"), str("class tcsi_tests::obstest::Idle"),
                                le32(0), str("Second"), str("not started")}));
}

TEST_F(ObservableReactive, DestructionUnregisters) {
    {
        Chart chart("Gone");
        EXPECT_FALSE(reactives().empty());
    }
    EXPECT_TRUE(reactives().empty());
}

// A declared state is written as its class is named: the owner's scope, the
// class's name in the chart and the state, for the root's current child
// ("Working"), not the innermost active state ("Waiting").
TEST_F(ObservableReactive, ADeclaredStatechartsStateIsWrittenAsItsClassName) {
    Declared declared;
    EXPECT_EQ(reactives(), cat({le32(0), str("???"), str("not started")}));
    ASSERT_TRUE(declared.startBehavior());
    EXPECT_EQ(reactives(), cat({le32(declared.getThreadId()), str("class tcsi_tests::obstest::Declared"),
                                str("class tcsi_tests::obstest::CDeclared_Working")}));
}

}  // namespace tcsi_tests
