// The emulator: the load step before the start-up thread returns, the
// initialise phase with the items' announcements in order, the ticker that
// starts with the first announcement, change requests and saved values, and
// the listener manager's phases.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiicdevice.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/imsgchannel.h"
#include "pfe/cexpression.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/clistenermgr.h"
#include "pfe/cmsgpfetick.h"
#include "pfe/cplatformemulatormgr.h"
#include "pfe/cscriptactivator.h"
#include "pfei/cmsgpfechangeitemvalue.h"
#include "pfei/cmsgpfeiteminitialized.h"
#include "pfei/cmsgpfeitemvaluechanged.h"
#include "pfei/cmsgpfesaveitemvalues.h"
#include "platform/registrystore.h"
#include "pla/cclasscatalog.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/imanagercb.h"

namespace pfe_tests {

using namespace PFE;

namespace {

// Name, type and value go into the markup as they are, without escaping, so a caller must not pass
// characters such as < or &.
std::string attribute(const std::string& name, const std::string& type, const std::string& value) {
    return "<e><Key>" + name + "</Key><Value v=\"Attribute\"><Type>" + type + "</Type><Value>" + value +
           "</Value></Value></e>\n";
}

// Builds one keyed entry with its attributes and nested child expressions. Both lists are always
// written, so an expression without children still carries an empty Expressions element.
std::string expression(const std::string& key, const std::string& type, const std::string& attributes,
                       const std::string& children = "") {
    return "<e><Key>" + key + "</Key><Value v=\"" + type + "\">\n<Attributes>\n" + attributes +
           "</Attributes>\n<Expressions>\n" + children + "</Expressions>\n</Value></e>\n";
}

// The target is the key of another expression, not an item id: reference("Input", "Speed_In")
// makes the rotor read the entry with the key Speed_In.
std::string reference(const std::string& key, const std::string& target) {
    return expression(key, "ExpressionReference", attribute("ReferencedExpression", "Reference", target));
}

// The id and the key are different names: the entry Speed_Out carries the id Speed, which it
// shares with the entry Speed_In. The shown value comes only through the child "Value", a
// reference to source.
std::string outputItem(const std::string& key, const std::string& type, const std::string& id,
                       const std::string& source) {
    return expression(key, type,
                      attribute("ItemId", "String", id) + attribute("Description", "String", id + " shown") +
                          attribute("Factor", "Float", "1") + attribute("RangeMin", "Float", "0") +
                          attribute("RangeMax", "Float", "100") + attribute("Unit", "String", "u"),
                      reference("Value", source));
}

// A speed item turns a rotor shown by an angle item; an output point; an
// input item that no output item shows.
std::string testNamespace() {
    // The keys matter beyond this text. SetUp() clears the saved value of each entry that has an
    // InitialValue here (Speed_In, Rotor, Lonely_In, doLamp), so a new entry of that kind needs
    // its key in that list too.
    return "<root>\n<ExpressionNamespace ID=\"1\" VERSION=\"0\">\n<Expressions>\n" +
           expression("Speed_In", "FloatingInputItem",
                      attribute("ItemId", "String", "Speed") + attribute("InitialValue", "Float", "10")) +
           outputItem("Speed_Out", "FloatingOutputItem", "Speed", "Speed_In") +
           expression("Rotor", "Rotor", attribute("InitialValue", "Float", "0"), reference("Input", "Speed_In")) +
           outputItem("Angle_Out", "RoundOutputItem", "Angle", "Rotor") +
           expression("Lonely_In", "BinaryInputItem",
                      attribute("ItemId", "String", "Lonely") + attribute("InitialValue", "Float", "0")) +
           expression("doLamp", "DigitalOutputPoint",
                      attribute("PointId", "String", "doLamp") + attribute("Description", "String", "lamp") +
                          attribute("RangeMin", "UnsignedInteger", "0") +
                          attribute("RangeMax", "UnsignedInteger", "1") + attribute("InitialValue", "Float", "0")) +
           "</Expressions>\n</ExpressionNamespace>\n</root>\n";
}

// Records what the emulator sends, in order of arrival, for the test body to read after a drain.
// It is created, subscribed and destroyed on the viewer thread.
class Viewer : public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver,
               public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver {
public:
    void onMsgPFEItemInitialized(const PFEI::CMsgPFEItemInitialized& message) override {
        announced.add(message.getItemId() + (message.isOutput() ? ":out" : ":in"));
        // An input item is announced with value 0 and no description, even though Speed_In starts
        // at 10. Only the output announcements are left unchecked here.
        if (!message.isOutput()) {
            EXPECT_EQ(message.getValue(), 0.0);
            EXPECT_EQ(message.getDescription(), "");
        }
    }
    void onMsgPFEItemValueChanged(const PFEI::CMsgPFEItemValueChanged& message) override {
        values.add({message.getItemId(), message.getValue()});
    }
    msgitest::Log<std::string> announced;
    msgitest::Log<std::pair<std::string, double>> values;
};

// The count is atomic because the test body reads it directly, without going through the thread
// that runs the handler.
class TickCounter : public CMsgPFETick::CMsgPFETickReceiver {
public:
    TickCounter() { setSynchronous(true); }
    void onMsgPFETick(const CMsgPFETick&) override { ++count; }
    std::atomic<int> count{0};
};

// The flags only go from false to true, so one object can witness one phase; a test that runs a
// second phase needs a second object. The token holds a plain pointer to it, so it must outlive
// the token.
class Phase : public SYMI::IManagerCB {
public:
    void confirmDone() override { done = true; }
    void confirmFailed() override { failed = true; }
    std::atomic<bool> done{false};
    std::atomic<bool> failed{false};
};

class PlatformEmulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved values are taken over when the emulator is created. A value left by an earlier
        // test, such as 42 for Speed_In, would otherwise replace the InitialValue that the tests
        // calculate with.
        for (const char* key : {"Speed_In", "Rotor", "Lonely_In", "doLamp"}) {
            platform::RegistryStore::instance().deleteValue(
                std::string("Software\\Corvane\\Tqx\\PFE\\Expressions\\") + key, "Value");
        }
        ::mkdir(dir_.file("AppData").c_str(), 0700);
        // The file name has to match the import name given in create(): the last part of
        // "Emulator\\Machine" with "1.xml" added gives Machine1.xml.
        dir_.write("AppData/Machine1.xml", testNamespace());
        // The factory is given the path of "prog", while the test data lies beside it in
        // "AppData". Both singletons must be in place before create(), which loads the file and
        // makes the points.
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        MSGI::IMsgChannel::startDelivery();
        viewerThread_ = threads_.thread("VIEW", 25);
        threads_.runOn(viewerThread_, [&] { viewer_ = std::make_unique<Viewer>(); });
    }
    void TearDown() override {
        // The receivers go first, on the thread that made them, while the emulator that sends to
        // them still exists.
        threads_.runOn(viewerThread_, [&] {
            viewer_.reset();
            ticks_.reset();
        });
        // Some tests never call create(), so there may be no emulator to destroy.
        if (CPlatformEmulatorMGR::instance() != nullptr) CPlatformEmulatorMGR::destroy();
        // Work still queued by the shutdown has to run before the point manager and the file
        // factory disappear.
        threads_.drain();
        IOPI::IIOPointMGR::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
    }
    // The callback supplies the import name directly, so the tests that use it need no catalogue
    // file in the folder.
    void create() {
        CPlatformEmulatorMGR::create([](std::string& name) {
            name = "Emulator\\Machine";
            return true;
        });
    }
    // Needs create() first, since the instance is dereferenced. The inner block drops the local
    // token reference before the drain, so the fixture itself does not keep the token alive while
    // the phase completes.
    void initialize() {
        {
            SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&phase_));
            CPlatformEmulatorMGR::instance()->initialize(token);
        }
        threads_.drain();
    }
    // Looks the namespace up afresh on each call, so it stays usable after the emulator is
    // destroyed and created again. A reference kept across that would dangle, and without an
    // emulator the call must not be made.
    CExpressionNamespace& space() { return *CPlatformEmulatorMGR::instance()->getEmulator()->getNamespace(); }

    // Declared first and therefore destroyed last, so the folder outlasts the threads and
    // receivers below.
    testsupport::TempDir dir_;
    msgitest::Threads threads_;
    OMThread* viewerThread_ = nullptr;
    std::unique_ptr<Viewer> viewer_;
    // Stays empty unless a test wants to count ticks.
    std::unique_ptr<TickCounter> ticks_;
    Phase phase_;
};

}  // namespace

TEST_F(PlatformEmulatorTest, TheImportFileNameGivesDirectoryAndFile) {
    // A plain name serves as both directory and file: EmulatedMachine gives V:\\EmulatedMachine
    // and EmulatedMachine1.xml. With folders in the name the last part is cut off for the file:
    // A\\B\\Machine gives V:\\A\\B and Machine1.xml.
    struct Case {
        const char* import;
        const char* directory;
        const char* file;
    };
    for (const Case& c : {Case{"EmulatedMachine", "V:\\EmulatedMachine", "EmulatedMachine1.xml"},
                          Case{"A\\B\\Machine", "V:\\A\\B", "Machine1.xml"}}) {
        std::string directory, file;
        CPlatformEmulator::splitImportFileName(c.import, directory, file);
        EXPECT_EQ(directory, c.directory);
        EXPECT_EQ(file, c.file);
    }
}

TEST_F(PlatformEmulatorTest, TheCatalogueEntryIsReadWithoutImportingTheCatalogue) {
    // The expected file name contains the version of the class catalogue, so it is computed rather
    // than written out.
    const std::string catalogue = PLA::CClassCatalog::getVersionString() + "_1.xml";
    const std::string entry =
        "<root>\n<CLASS_CATALOG ID=\"1\" VERSION=\"0\">\n<CLASS_CATALOG>\n<Element v=\"CClassClass\">\n<ClsId>122 "
        "</ClsId>\n<Name>ExpressionNamespace</Name>\n<ArchiveName>EmulatedMachine.oba</ArchiveName>\n"
        "<ImportFileName>%NAME%</ImportFileName>\n<ImportFileExt>.xml</ImportFileExt>\n</Element>\n</CLASS_CATALOG>\n"
        "</CLASS_CATALOG>\n</root>\n";
    // Works on a copy because replace() changes its string in place. The 6 is the length of
    // %NAME%.
    auto with = [&](const std::string& name) { return std::string(entry).replace(entry.find("%NAME%"), 6, name); };
    ::mkdir(dir_.file("AppData/Factory").c_str(), 0700);
    dir_.write("AppData/Factory/" + catalogue, with("FromFactory"));
    std::string name;
    // Only the factory data: it is read.
    ASSERT_TRUE(CPlatformEmulator::readCatalogue(name));
    EXPECT_EQ(name, "FromFactory");
    // The import file waiting in the working folder is read and stays there.
    dir_.write("AppData/" + catalogue, with("Waiting"));
    ASSERT_TRUE(CPlatformEmulator::readCatalogue(name));
    // Both files exist now and the one in the working folder wins over the factory data.
    EXPECT_EQ(name, "Waiting");
    EXPECT_EQ(dir_.read("AppData/" + catalogue), with("Waiting"));
    // A damaged import file: the factory data.
    dir_.write("AppData/" + catalogue, with("Waiting").substr(0, 80));
    // The first 80 characters end inside the opening Element tag, before any import file name. The
    // variable still holds "Waiting" from the call before, so the next check also shows that it
    // was overwritten.
    ASSERT_TRUE(CPlatformEmulator::readCatalogue(name));
    EXPECT_EQ(name, "FromFactory");
}

TEST_F(PlatformEmulatorTest, PointsExistWhenCreationReturnsAndTimeStartsWithTheFirstAnnouncement) {
    create();
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    // There is deliberately no drain after create(): the points must already be there when it
    // returns.
    EXPECT_NE(IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint("doLamp")), nullptr);
    // No entry of the test namespace has this name, yet the point must exist after creation.
    EXPECT_NE(IOPI::IIicDevice::fromIOPoint(points->getIOPoint("IO_IicDevice")), nullptr);
    CPlatformEmulator* emulator = CPlatformEmulatorMGR::instance()->getEmulator();
    EXPECT_NE(emulator->getStatechart().find("idle"), nullptr);
    threads_.runOn(viewerThread_, [&] {
        // Only "Angle" is subscribed, but the announcements of "Speed" arrive as well. The counter
        // is made before the phase starts, so it misses no tick.
        viewer_->subscribe("Angle");
        ticks_ = std::make_unique<TickCounter>();
    });
    threads_.advance(5);
    // Time has advanced, but nothing has been announced yet, so the ticker must still stand.
    EXPECT_FALSE(emulator->isTicking());
    EXPECT_EQ(ticks_->count.load(), 0);

    initialize();
    EXPECT_TRUE(phase_.done.load());
    EXPECT_FALSE(phase_.failed.load());
    // Each output item before the input items of its id; "Lonely" has no output item.
    EXPECT_EQ(viewer_->announced.values(), (std::vector<std::string>{"Angle:out", "Speed:out", "Speed:in"}));
    EXPECT_TRUE(emulator->isTicking());

    threads_.advance(11);  // the first tick only arms the rotor
    threads_.drain();
    EXPECT_GE(ticks_->count.load(), 10);
    // The expected angle follows the ticks really counted, less the arming one: 11 ticks give 0.1
    // x 10 = 1.0. A fixed number would fail whenever an extra tick came in.
    EXPECT_NEAR(space().getExpressions().at("Rotor")->getLastValue(), 0.1 * (ticks_->count.load() - 1), 1e-9);
    EXPECT_FALSE(viewer_->values.values().empty());

    // A second phase changes nothing but completes.
    Phase second;
    {
        // phase_ is already done, so it could not show whether this second phase completes.
        SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&second));
        CPlatformEmulatorMGR::instance()->initialize(token);
    }
    threads_.drain();
    EXPECT_TRUE(second.done.load());
    EXPECT_TRUE(emulator->isTicking());
}

TEST_F(PlatformEmulatorTest, ChangeRequestsReachInputItemsOfTheirIdAndSavedValuesComeBack) {
    create();
    initialize();
    // Each flag starts with the opposite of its expected result, so a send that never ran would be
    // noticed.
    bool taken = false, lonely = true;
    threads_.runOn(viewerThread_, [&] {
        viewer_->subscribe("Speed");
        PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender sender;
        // The result of send() tells whether a receiver took the request.
        taken = sender.send("Speed", 42);
        lonely = sender.send("Lonely", 1);  // never initialised: nobody subscribed
    });
    threads_.drain();
    EXPECT_TRUE(taken);
    EXPECT_FALSE(lonely);
    // The request changed Speed_In; Speed_Out shows 42 because its Value refers to that entry.
    EXPECT_DOUBLE_EQ(space().getExpressions().at("Speed_Out")->getLastValue(), 42.0);
    const auto values = viewer_->values.values();
    // Searches the log instead of comparing all of it, since other values of the item may have
    // been recorded too.
    EXPECT_NE(std::find(values.begin(), values.end(), std::make_pair(std::string("Speed"), 42.0)), values.end());

    threads_.runOn(viewerThread_, [&] {
        PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesSender sender;
        sender.send();
    });
    // The save must have finished before the emulator is destroyed, or there would be nothing to
    // read back.
    threads_.drain();
    threads_.runOn(viewerThread_, [&] { ticks_.reset(); });
    CPlatformEmulatorMGR::destroy();
    // The old emulator is gone by now, so its points can go too. The second creation starts with
    // an empty manager, as the first did.
    IOPI::IIOPointMGR::deleteInstance();
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
    create();
    // The saved 42 wins over the InitialValue of 10, and does so on creation alone, without an
    // initialise phase.
    EXPECT_DOUBLE_EQ(space().getExpressions().at("Speed_In")->getLastValue(), 42.0);
}

TEST_F(PlatformEmulatorTest, TheListenerManagerHandsItsTokenToTheEmulator) {
    create();
    CListenerMGR manager;
    OMThread* listener = threads_.thread("PFE_LISTENER", 13);
    // The two threads must differ, otherwise the test would not show the token passing from one to
    // the other.
    EXPECT_NE(listener, CPlatformEmulatorMGR::instance()->getEmulator()->getThread());
    // The phases run in start-up order on the listener's thread; the emulator has to exist before
    // doInitialize() hands it the token.
    threads_.runOn(listener, [&] {
        manager.doCreateSubSystem();
        EXPECT_TRUE(manager.doResolveRelations());
        EXPECT_TRUE(manager.doReadConfiguration());
        SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&phase_));
        manager.doInitialize(token);
    });
    threads_.drain();
    EXPECT_TRUE(phase_.done.load());
    // The same three announcements as for a direct initialise: Angle out, Speed out and Speed in.
    EXPECT_EQ(viewer_->announced.size(), 3u);
    ASSERT_NE(manager.getScriptActivator(), nullptr);
    EXPECT_TRUE(manager.getScriptActivator()->getActivations().empty());
    // A death check runs its statement in a child process, so the manager here survives and the
    // next line can check the second call.
    EXPECT_DEATH(manager.onChangeRefused(), "");
    EXPECT_DEATH(manager.onInitializationDone(), "");
}

TEST_F(PlatformEmulatorTest, AScriptActivationWithoutItsInputOnlyWarns) {
    create();
    OMThread* thread = threads_.thread("ACT", 20);
    std::unique_ptr<CScriptActivator::CScriptActivation> activation;
    // The drain belongs inside the capture, so that a warning written by queued work is caught as
    // well.
    std::string trace = testsupport::captureTrace([&] {
        threads_.runOn(thread, [&] {
            activation = std::make_unique<CScriptActivator::CScriptActivation>();
            activation->setPointId("doLamp");  // an output: no digital input
            activation->start();
        });
        threads_.drain();
    });
    EXPECT_NE(trace.find("pointId 'doLamp' could not be resolved as IDigitalInput!"), std::string::npos) << trace;
    // The missing input is not fatal: the activation keeps observing until stop() has been called
    // and processed.
    EXPECT_TRUE(activation->isObserving());
    threads_.advance(25);  // polls every 200 ms without an input
    threads_.runOn(thread, [&] { activation->stop(); });
    threads_.drain();
    EXPECT_FALSE(activation->isObserving());
    threads_.runOn(thread, [&] { activation.reset(); });
}

}  // namespace pfe_tests
