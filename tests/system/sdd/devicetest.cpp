// The storage-device manager, the device automaton and the blocking catalogue,
// with devices held in memory, on the storage-device thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/omthread.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "sdd/cdeviceautomaton.h"
#include "sdd/cdevicemgr.h"
#include "sdd/cdeviceregistration.h"
#include "sddi/cdeviceenumerator.h"
#include "sddi/csynchronizedgetdevice.h"
#include "sddi/csynchronousstoragedevicecatalog.h"
#include "sddi/idevicenotificationcb.h"
#include "sddi/ilogicdevice.h"
#include "memorydevice.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace sdd_tests {

using sddtest::Client;
using sddtest::MemoryDevice;

namespace {

// Records what the manager reports so that tests can compare it after draining the threads. Names
// are copied at once; received keeps the raw pointer because null is a valid answer there.
class Notices : public SDDI::IDeviceNotificationCB {
public:
    void deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) override {
        std::vector<std::string> names;
        auto it = devices->getIterator();
        while (devices->hasNext(it)) names.push_back(devices->next(it)->getName());
        // Going on after the last device must give null rather than fail.
        EXPECT_EQ(devices->next(it), nullptr);
        known.push_back(names);
        // The enumerator belongs to the receiver of this notification, so every implementation has
        // to delete it.
        delete devices;
    }
    void deviceNotificationOnActivated(SDDI::ILogicDevice* device) override { activated.push_back(device->getName()); }
    void deviceNotificationOnPassivated(SDDI::ILogicDevice* device) override {
        passivated.push_back(device->getName());
    }
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override { received.push_back(device); }

    std::vector<std::vector<std::string>> known;
    std::vector<std::string> activated;
    std::vector<std::string> passivated;
    std::vector<SDDI::ILogicDevice*> received;
};

// Requests to the manager are worked off on another thread, so a test has to call threads.drain()
// before it looks at results.
class Devices : public testing::Test {
protected:
    Devices() {
        manager = new SDD::CDeviceMGR();
        // The manager is handed over as the global instance. deleteInstance ends its life, so
        // nothing here deletes the pointer.
        SDDI::IDeviceMGR::setInstance(manager);
    }
    ~Devices() override {
        // The order is needed: finish what is queued, unregister, drain again so that the
        // references held by the automata are given back, and only then drop the test's own. A
        // test may have unregistered a provider already, so a second unregistering has to be
        // harmless.
        threads.drain();
        for (auto* d : registered) manager->unregisterDevice(d);
        threads.drain();
        for (auto* d : registered) d->release();
        SDDI::IDeviceMGR::deleteInstance();
    }
    // Registers a provider the test holds one reference of.
    MemoryDevice* add(const std::string& name, bool available = true) {
        auto* d = new MemoryDevice(name, available);
        // The test's own reference keeps the provider alive after unregistering, so its count can
        // still be checked: 1 means only the test holds it, 2 that an automaton does too.
        d->addRef();
        registered.push_back(d);
        manager->registerDevice(d);
        threads.drain();
        return d;
    }
    SDDI::ILogicDevice* device(const std::string& name) {
        SDDI::CSynchronizedGetDevice lookup;
        return lookup.getDevice(name.c_str());
    }
    // Relies on every device the manager returns being a CDeviceAutomaton. An unknown name gives
    // null, which callers must not dereference.
    SDD::CDeviceAutomaton* automaton(const std::string& name) {
        return static_cast<SDD::CDeviceAutomaton*>(device(name));
    }

    msgitest::Threads threads;
    SDD::CDeviceMGR* manager = nullptr;
    std::vector<MemoryDevice*> registered;
};

}  // namespace

TEST_F(Devices, ManagerListsActiveDevicesAndFindsEveryDeviceByName) {
    Notices n;
    manager->getKnownDevices(&n);
    manager->getDeviceByName("PC_CARD", &n);
    threads.drain();
    // Even without devices the request is answered, by one empty list. An unknown name is answered
    // too, with null.
    EXPECT_EQ(n.known, (std::vector<std::vector<std::string>>{{}}));
    ASSERT_EQ(n.received.size(), 1u);
    EXPECT_EQ(n.received[0], nullptr);

    manager->registerNotificationCB(&n);
    manager->registerNotificationCB(&n);
    add("PC_CARD");
    add("Absent", false);
    manager->getKnownDevices(&n);
    threads.drain();
    // One list from the first request, one for each of the two registrations and one from the last
    // request make 4. Each activation is told only once, since the callback is held once.
    EXPECT_EQ(n.known.size(), 4u);  // once per registration of the callback, kept once
    EXPECT_EQ(n.known.back(), std::vector<std::string>{"PC_CARD"});
    // Absent is announced like PC_CARD although its automaton is passive; only the list of known
    // devices leaves it out.
    EXPECT_EQ(n.activated, (std::vector<std::string>{"PC_CARD", "Absent"}));
    EXPECT_EQ(automaton("Absent")->getState(), SDD::CDeviceAutomaton::passive);
    EXPECT_EQ(automaton("PC_CARD")->getState(), SDD::CDeviceAutomaton::active);
    EXPECT_EQ(device("pc_card"), nullptr);

    // A second provider of a known, active name is not used.
    MemoryDevice* second = add("PC_CARD");
    EXPECT_EQ(manager->getRegistration()->getAutomata().size(), 2u);
    // The unused provider has just the test's reference, while the first still has its automaton's
    // as well.
    EXPECT_EQ(second->getRefCount(), 1u);
    EXPECT_EQ(registered[0]->getRefCount(), 2u);

    // The passivation is still reported although the callback is removed right after it, because
    // requests are handled in the order they were made.
    manager->unregisterDevice(registered[0]);
    manager->unregisterNotificationCB(&n);
    manager->unregisterNotificationCB(&n);
    threads.drain();
    EXPECT_EQ(n.passivated, std::vector<std::string>{"PC_CARD"});
    // The automaton stays under its name after its provider has gone and has given back the
    // reference, so pointers to the logical device remain usable.
    EXPECT_EQ(automaton("PC_CARD")->getState(), SDD::CDeviceAutomaton::passive);
    EXPECT_EQ(registered[0]->getRefCount(), 1u);
    // Now the available second provider activates the passive device.
    manager->registerDevice(second);
    threads.drain();
    EXPECT_EQ(automaton("PC_CARD")->getState(), SDD::CDeviceAutomaton::active);
    EXPECT_EQ(second->getRefCount(), 2u);
}

TEST_F(Devices, PassiveDeviceAnswersEveryRequestWithOneError) {
    add("Absent", false);
    SDDI::ILogicDevice* d = device("Absent");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getName(), "Absent");
    EXPECT_EQ(d->getFreeSpace(), -1.0);
    EXPECT_EQ(d->getTotalUserSpace(), -1.0);
    EXPECT_EQ(registered[0]->getRefCount(), 1u);

    Client client, observer;
    d->registerObserver(&observer);
    // Taken straight from the provider, as the passive device would not give out a root folder.
    PCC::FolderPtr folder = registered[0]->root();
    PCC::NodePtr entry = folder->getChildNodeFactory()->createEntry("e");
    SDDI::PropertiesPtr props(new SDDI::CNodeProperties());
    d->createFolder("f", folder, &client);
    d->createEntry("e", props, folder, &client);
    d->deleteEntry("e", folder, &client);
    d->deleteFolder("f", folder, &client);
    d->changeCatalogEntry(entry, props, false, &client);
    d->changeCatalogFolder(folder, props, &client);
    d->makeUniqueName(folder, &client);
    d->openCatalog(&client);
    d->openCatalogPF(props.get(), &client);
    d->openReader(entry, &client);
    d->openWriter(entry, &client);
    threads.drain();
    // Eleven requests were made. Equal counts of errors and answers show that each got exactly one
    // answer and none was answered twice.
    EXPECT_EQ(client.errors, 11);
    EXPECT_EQ(client.answers(), 11);
    EXPECT_TRUE(observer.changed.empty());
    // The one success is the answer to registerObserver, not to any of the requests.
    EXPECT_EQ(observer.successes, 1);
}

TEST_F(Devices, ActiveDeviceForwardsAndTellsObserversOfEveryChange) {
    MemoryDevice* provider = add("Card");
    SDDI::ILogicDevice* d = device("Card");
    EXPECT_EQ(d->getFreeSpace(), 1000.0);
    EXPECT_EQ(d->getTotalUserSpace(), 2000.0);  // the interface's default: the total space

    Client client, observer;
    d->registerObserver(&observer);
    d->registerObserver(&observer);
    d->openCatalog(&client);
    threads.drain();
    // Both registrations are confirmed, but the observer is kept once, otherwise the two changes
    // below would be told four times.
    EXPECT_EQ(observer.successes, 2);
    EXPECT_EQ(automaton("Card")->getState(), SDD::CDeviceAutomaton::active);
    ASSERT_EQ(client.folders.size(), 1u);
    PCC::FolderPtr root = client.folders[0];

    d->createEntry("a", SDDI::PropertiesPtr(), root, &client);
    provider->failDeletes = true;
    d->deleteEntry("a", root, &client);
    threads.drain();
    ASSERT_EQ(client.entries.size(), 1u);
    EXPECT_EQ(client.errors, 1);
    // Each change is told once per observer, after an error too.
    EXPECT_EQ(observer.changed, (std::vector<std::string>{"Card", "Card"}));

    d->unregisterObserver(&observer);
    d->unregisterObserver(&observer);
    d->makeUniqueName(root, &client);
    threads.drain();
    // Two registrations and two removals make 4 confirmations. The unique name goes to the client
    // alone.
    EXPECT_EQ(observer.successes, 4);
    EXPECT_EQ(client.names, std::vector<std::string>{"1"});
    EXPECT_EQ(observer.changed.size(), 2u);
}

TEST_F(Devices, SynchronousCatalogCountsFindsAndDeletes) {
    {
        testsupport::TraceCapture trace;
        SDDI::CSynchronousStorageDeviceCatalog none("Nobody");
        EXPECT_TRUE(none.getRootFolder().isNull());
        EXPECT_EQ(none.countEntries(PCC::FolderPtr(), true), 0u);
        // An unknown device name stays silent in the trace. Only a device that exists but gives no
        // root folder is recorded, so this check has to come before NoRoot is added.
        EXPECT_FALSE(trace.contains("not available"));
        add("NoRoot")->noRoot = true;
        SDDI::CSynchronousStorageDeviceCatalog noRoot("NoRoot");
        EXPECT_TRUE(noRoot.getRootFolder().isNull());
        EXPECT_TRUE(trace.contains("StorageDevice: NoRoot not available"));
    }
    MemoryDevice* provider = add("Card");
    sddtest::MemoryFactory& top = provider->rootFactory();
    top.createEntry("e1");
    top.createEntry("e2");
    PCC::FolderPtr sub = top.createFolder("sub");
    for (const char* n : {"s1", "s2", "s3"}) sub->getChildNodeFactory()->createEntry(n);

    SDDI::CSynchronousStorageDeviceCatalog catalog("Card");
    PCC::FolderPtr root = catalog.getRootFolder();
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(catalog.countEntries(root, false), 2u);
    // Folders are not counted themselves: two entries at the top and three in sub make 5.
    EXPECT_EQ(catalog.countEntries(root, true), 5u);

    PCC::NodePtr created = catalog.createEntry(root, "e3", SDDI::PropertiesPtr());
    ASSERT_FALSE(created.isNull());
    EXPECT_EQ(created->getName(), "e3");
    EXPECT_TRUE(catalog.openReader(created).isNull());

    // The folder search: a parameter without value finds nothing; the start folder's own property finds it.
    MMU::CRcPtr<PARI::CParameter> mark(new PARI::CParameter(45, new PARI::CVariant(int32_t{5})));
    root->setProperty(mark);
    EXPECT_EQ(catalog.findFolder(root, mark).get(), root.get());
    MMU::CRcPtr<PARI::CParameter> empty(new PARI::CParameter(45));
    EXPECT_TRUE(catalog.findFolder(root, empty).isNull());

    // Without recursion only e1, e2 and e3 go; sub keeps its three entries.
    catalog.deleteEntries(root, false);
    EXPECT_EQ(catalog.countEntries(root, false), 0u);
    EXPECT_EQ(catalog.countEntries(root, true), 3u);
    provider->failDeletes = true;
    // A result of true does not mean that the entry is gone: the device refuses the deletion, and
    // the count stays at 3. False is given here for a null entry.
    EXPECT_TRUE(catalog.deleteEntry(root->findByName("sub/s1")));
    EXPECT_FALSE(catalog.deleteEntry(PCC::NodePtr()));
    EXPECT_EQ(catalog.countEntries(root, true), 3u);
}

TEST(DeviceTeardown, RequestsStillQueuedAreAnsweredAsFailed) {
    msgitest::Threads threads;
    auto* provider = new MemoryDevice("Card");
    provider->addRef();
    auto* thread = new OMThread("Idle");  // never started: what is sent stays queued
    Client client;
    {
        // The thread must outlive the automaton, and the client must outlive the thread, because
        // the answers arrive only while the thread is deleted.
        SDD::CDeviceAutomaton automaton(provider, thread);
        EXPECT_EQ(provider->getRefCount(), 2u);
        automaton.openCatalog(&client);
        automaton.makeUniqueName(provider->root(), &client);
        EXPECT_EQ(client.answers(), 0);
    }
    // Taken back, the events go when their thread discards them.
    EXPECT_EQ(provider->getRefCount(), 1u);
    delete thread;
    // Each queued request still gets its one answer, as an error, so a client that waits for an
    // answer is not left hanging.
    EXPECT_EQ(client.errors, 2);
    provider->release();
}

}  // namespace sdd_tests
