// The headless stitch selection: a number searched in the stitch categories,
// the first practical stitch at the start of sewing, and what the sewing
// controller and the message bus get, with storage devices held in memory.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "maci/cmsgmacsystemmodechanged.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/cmsgbusclient.h"
#include "msbi/cmsgsewloadnewcombination.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/ichildnodefactory.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/idevicemgr.h"
#include "sddi/idevicenotificationcb.h"
#include "sddi/ilogicdevice.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "support/messagechannels.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "swci/cmsgswcloadnewcombination.h"
#include "swci/cmsgswcselectpattern.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewcontrolthread.h"
#include "ver/cversioninfo.h"

namespace uicsew_tests {

namespace {

// A stored stitch: its name, combination number and index in its folder (0: none).
struct Stitch {
    std::string name;
    int32_t number;
    int32_t index;
};

// The entries of one folder, made at the first load.
class StitchFolderFactory : public PCC::IChildNodeFactory {
public:
    explicit StitchFolderFactory(std::vector<Stitch> stitches) : stitches_(std::move(stitches)) {}
    ~StitchFolderFactory() override { unloadChildren(); }
    PCC::NodePtr createEntryWithProperties(const std::string&, const PARI::IParameterSet&) override { return {}; }
    PCC::NodePtr createEntry(const std::string&) override { return {}; }
    PCC::FolderPtr createFolder(const std::string&) override { return {}; }
    Children& loadChildren() override {
        if (!children_.empty() || stitches_.empty()) return children_;
        for (const Stitch& s : stitches_) {
            auto* entry = new PCC::CCatalogEntry(s.name, folder_);
            entry->setProperty(MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(43, new PARI::CVariant(s.number))));
            if (s.index != 0)
                entry->setProperty(
                    MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(195, new PARI::CVariant(s.index))));
            entry->addRef();
            children_.push_back(entry);
        }
        return children_;
    }
    void unloadChildren() override {
        Children old;
        old.swap(children_);
        for (auto* node : old) node->release();
    }
    bool deleteEntry(const std::string&) override { return false; }
    bool deleteFolder(const std::string&) override { return false; }
    void setFolder(PCC::CCatalogFolder* folder) override { folder_ = folder; }
    bool storeChildren() override { return false; }

private:
    std::vector<Stitch> stitches_;
    PCC::CCatalogFolder* folder_ = nullptr;
    Children children_;
};

// The name of the entry it was opened on.
class StitchReader : public SDDI::CDeviceCatalogReader {
public:
    explicit StitchReader(std::string name) : name(std::move(name)) {}
    bool readObject(SERI::ISerializable&) override { return true; }
    std::string name;
};

std::string readerName(const SDDI::ReaderPtr& reader) {
    auto* stitch = dynamic_cast<StitchReader*>(reader.get());
    return stitch != nullptr ? stitch->name : "?";
}

// A storage device over one folder; it answers at once.
class StitchDevice : public SDDI::ILogicDevice {
public:
    StitchDevice(std::string name, std::vector<Stitch> stitches)
        : name_(std::move(name)), root_(new PCC::CCatalogFolder(name_, nullptr, new StitchFolderFactory(stitches))) {}
    void changeCatalogEntry(const PCC::NodePtr&, const SDDI::PropertiesPtr&, bool,
                            SDDI::ILogicDeviceClientCB* client) override {
        client->logicDeviceError();
    }
    void createEntry(const char*, const SDDI::PropertiesPtr&, const PCC::FolderPtr&,
                     SDDI::ILogicDeviceClientCB* client) override {
        client->logicDeviceError();
    }
    void createFolder(const char*, const PCC::FolderPtr&, SDDI::ILogicDeviceClientCB* client) override {
        client->logicDeviceError();
    }
    void deleteEntry(const char*, const PCC::FolderPtr&, SDDI::ILogicDeviceClientCB* client) override {
        client->logicDeviceError();
    }
    void deleteFolder(const char*, const PCC::FolderPtr&, SDDI::ILogicDeviceClientCB* client) override {
        client->logicDeviceError();
    }
    double getFreeSpace() override { return 0.0; }
    double getFreeUserSpace() override { return 0.0; }
    std::string getName() override { return name_; }
    double getTotalSpace() override { return 0.0; }
    void makeUniqueName(const PCC::FolderPtr&, SDDI::ILogicDeviceClientCB* client) override {
        client->logicDeviceError();
    }
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override { client->logicDeviceReceiveFolder(root_); }
    void openCatalogPF(PARI::IParameterSet*, SDDI::ILogicDeviceClientCB* client) override { openCatalog(client); }
    void openReader(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) override {
        ++readers;
        if (unreadable)
            client->logicDeviceError();
        else
            client->logicDeviceReceiveReader(SDDI::ReaderPtr(new StitchReader(entry->getName())));
    }
    void openWriter(const PCC::NodePtr&, SDDI::ILogicDeviceClientCB* client) override { client->logicDeviceError(); }
    void registerObserver(SDDI::ILogicDeviceClientCB*) override {}
    void unregisterObserver(SDDI::ILogicDeviceClientCB*) override {}

    int readers = 0;
    bool unreadable = false;

private:
    std::string name_;
    PCC::FolderPtr root_;
};

// The devices by name; an unknown name answers no device.
class StitchDevices : public SDDI::IDeviceMGR {
public:
    uint32_t getDefaultPriority() const override { return 22; }
    void getDeviceByName(const char* name, SDDI::IDeviceNotificationCB* callback) override {
        auto it = devices.find(name);
        callback->deviceNotificationReceiveDevice(it != devices.end() ? it->second.get() : nullptr);
    }
    void getKnownDevices(SDDI::IDeviceNotificationCB*) override {}
    void registerDevice(SDDI::ILogicDeviceProvider*) override {}
    void registerNotificationCB(SDDI::IDeviceNotificationCB*) override {}
    void unregisterDevice(SDDI::ILogicDeviceProvider*) override {}
    void unregisterNotificationCB(SDDI::IDeviceNotificationCB*) override {}

    std::map<std::string, std::unique_ptr<StitchDevice>> devices;
};

using SewControlSystem = testsupport::NullSystemMGR;

class SewControlOutcome : public SYMI::IManagerCB {
public:
    void confirmDone() override {}
    void confirmFailed() override {}
};

// The sewing controller's side: the readers it is asked to load.
class SewingController : public SWCI::CMsgSWCLoadNewCombination::CMsgSWCLoadNewCombinationReceiver {
public:
    void onMsgSWCLoadNewCombination(const SWCI::CMsgSWCLoadNewCombination& message) override {
        loads.add(readerName(message.getCombination()));
    }
    msgitest::Log<std::string> loads;
};

// The bus clients' side.
class BusListener : public MSBI::CMsgBusClient {
public:
    explicit BusListener(OMThread* thread) : MSBI::CMsgBusClient(thread) {}
    const char* getName() override { return "BusListener"; }
    void onMsgSewLoadNewCombination(MSBI::CMsgSewLoadNewCombination* message) override {
        loads.add(readerName(message->getReader()));
    }
    msgitest::Log<std::string> loads;
};

class SewControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        busManager_ = std::make_unique<MSB::CMsgBusMGR>();
        busManager_->registerWithThreadManager();
        threads_.runOn(busManager_->getThread(), [&] { busManager_->doCreateSubSystem(); });
        busManager_->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)));
        MSBI::IMsgBusMGR::registerInstance(busManager_.get());
        threads_.drain();
        listener_ = std::make_unique<BusListener>(threads_.thread("UI", 21));
        listener_->enable(MSBI::CMsgSewLoadNewCombination::TYPE, true);
        ASSERT_TRUE(listener_->startBehavior());
        listener_->subscribe(1);
        swc_ = threads_.thread("SWC", 13);
        threads_.runOn(swc_, [&] { controller_ = std::make_unique<SewingController>(); });

        devices_ = new StitchDevices();
        add("Practical", {{"01_Straight", 1, 1}, {"02_Zigzag", 2, 2}});
        add("Buttonhole", {{"50_Standard", 50, 1}, {"51_Round", 2, 2}});
        add("Quilt", {{"70_Quilt", 70, 1}});
        add("Decorative", {{"80_Leaf", 80, 1}, {"70_Twin", 70, 2}});
        SDDI::IDeviceMGR::setInstance(devices_);
        ui_ = threads_.thread("UICSewTest", 21);
        threads_.runOn(ui_, [&] { control_ = std::make_unique<UICSew::CUICSewControl>(); });
    }
    void TearDown() override {
        threads_.runOn(ui_, [&] { control_.reset(); });
        threads_.runOn(swc_, [&] { controller_.reset(); });
        SDDI::IDeviceMGR::deleteInstance();
        listener_->unsubscribe();
        threads_.drain();
        listener_.reset();
        MSBI::IMsgBusMGR::clearInstance();
        busManager_->doTerminate();
        threads_.drain();
        busManager_.reset();
        testsupport::resetMessageChannels();
    }
    void add(const std::string& folder, std::vector<Stitch> stitches) {
        devices_->devices[folder] = std::make_unique<StitchDevice>(folder, std::move(stitches));
    }
    bool select(int32_t nr) {
        bool found = false;
        threads_.runOn(ui_, [&] { found = control_->selectPatternByNumber(nr); });
        threads_.drain();
        return found;
    }
    // What the sewing controller and the bus got since the last look.
    std::pair<std::vector<std::string>, std::vector<std::string>> loads() {
        threads_.drain();
        auto fresh = [](std::vector<std::string> all, size_t& seen) {
            std::vector<std::string> out(all.begin() + static_cast<long>(seen), all.end());
            seen = all.size();
            return out;
        };
        return {fresh(controller_->loads.values(), seenTyped_), fresh(listener_->loads.values(), seenBus_)};
    }
    using Loads = std::pair<std::vector<std::string>, std::vector<std::string>>;
    static Loads both(const std::string& name) { return {{name}, {name}}; }

    msgitest::Threads threads_;
    SewControlSystem system_;
    SewControlOutcome outcome_;
    std::unique_ptr<MSB::CMsgBusMGR> busManager_;
    std::unique_ptr<BusListener> listener_;
    OMThread* swc_ = nullptr;
    OMThread* ui_ = nullptr;
    std::unique_ptr<SewingController> controller_;
    StitchDevices* devices_ = nullptr;
    std::unique_ptr<UICSew::CUICSewControl> control_;
    size_t seenTyped_ = 0;
    size_t seenBus_ = 0;
};

}  // namespace

TEST_F(SewControlTest, ANumberIsSearchedInTheCategoriesInTheirOrderAndTheFirstFolderWins) {
    struct Case {
        int32_t nr;
        const char* loaded;  // null: nothing found
        int32_t category;
    };
    const Case cases[] = {
        {2, "02_Zigzag", UICSew::CUICSewControl::kPractical},  // before Buttonhole's 2
        {50, "50_Standard", UICSew::CUICSewControl::kButtonhole},
        {70, "70_Quilt", UICSew::CUICSewControl::kQuilt},  // before Decorative's 70
        {80, "80_Leaf", UICSew::CUICSewControl::kDecorative},
        {99, nullptr, UICSew::CUICSewControl::kDecorative},  // changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nr);
        EXPECT_EQ(select(c.nr), c.loaded != nullptr);
        EXPECT_EQ(loads(), c.loaded != nullptr ? both(c.loaded) : Loads{});
        EXPECT_EQ(control_->getCurrentCategory(), c.category);
        ASSERT_FALSE(control_->getSelectedEntry().isNull());
    }
    EXPECT_EQ(control_->getSelectedEntry()->getName(), "80_Leaf");
}

TEST_F(SewControlTest, MissingFoldersAndUnreadableEntriesLoadNothing) {
    devices_->devices.erase("Practical");
    devices_->devices["Buttonhole"]->unreadable = true;
    // Found in Buttonhole but not readable: the search ends there.
    EXPECT_TRUE(select(2));
    EXPECT_EQ(loads(), Loads{});
    EXPECT_TRUE(control_->getSelectedEntry().isNull());
    EXPECT_EQ(devices_->devices["Decorative"]->readers, 0);
    EXPECT_FALSE(select(1));
    EXPECT_EQ(loads(), Loads{});
}

TEST_F(SewControlTest, EnteringSewingLoadsTheFirstPracticalStitchOnce) {
    threads_.runOn(swc_, [] {
        MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender modes;
        modes.send(9, 163);  // not sewing
        modes.send(0, 0);
    });
    EXPECT_EQ(loads(), both("01_Straight"));
    EXPECT_EQ(control_->getCurrentCategory(), UICSew::CUICSewControl::kPractical);

    // Again in sewing: the category is open already.
    threads_.runOn(swc_, [] {
        MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender modes;
        modes.send(0, 1);
    });
    EXPECT_EQ(loads(), Loads{});

    // Another category opens while a stitch is loaded only when forced.
    threads_.runOn(ui_, [&] { control_->openDefaultCategory(UICSew::CUICSewControl::kQuilt); });
    EXPECT_EQ(loads(), Loads{});
    threads_.runOn(ui_, [&] { control_->openDefaultCategory(UICSew::CUICSewControl::kDecorative, true); });
    EXPECT_EQ(loads(), both("80_Leaf"));
}

TEST_F(SewControlTest, WithoutIndicesTheFirstEntryOfTheFolderIsTheDefault) {
    add("Practical", {{"01_Straight", 1, 0}, {"02_Zigzag", 2, 0}});
    add("Quilt", {{"71_Stipple", 71, 0}, {"70_Quilt", 70, 1}});
    threads_.runOn(ui_, [&] { control_->openDefaultCategory(UICSew::CUICSewControl::kPractical); });
    EXPECT_EQ(loads(), both("01_Straight"));
    // An entry's own index counts before the places of the others.
    threads_.runOn(ui_, [&] { control_->openDefaultCategory(UICSew::CUICSewControl::kQuilt, true); });
    EXPECT_EQ(loads(), both("70_Quilt"));
}

TEST_F(SewControlTest, TheSelectionMessageReachesTheControlOnItsOwnThread) {
    threads_.runOn(ui_, [&] { control_.reset(); });
    auto owner = std::make_unique<UICSew::CUICSewControlThread>();
    ASSERT_NE(owner->getControl(), nullptr);
    EXPECT_STREQ(owner->getName(), "UICSew");
    threads_.runOn(swc_, [] {
        SWCI::CMsgSWCSelectPattern::CMsgSWCSelectPatternSender sender;
        sender.send(2);
        sender.send(7);
    });
    // The control's thread is no framework thread the harness drains: wait for it.
    for (int i = 0; i < 100000 && controller_->loads.size() == 0; ++i) threads_.drain();
    EXPECT_EQ(loads(), both("02_Zigzag"));
    owner.reset();
}

}  // namespace uicsew_tests
