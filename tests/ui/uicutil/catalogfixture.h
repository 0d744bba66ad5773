/*
 * Stands in for the storage side so that catalogue tests run on one thread with predictable
 * answers. A test fills a Medium; TreeFactory turns it into catalogue nodes when a folder is
 * loaded, and FakeDevice edits the medium through that factory, answers its client inside the call
 * and then tells its observers. The medium is the lasting state and the nodes are throwaway views:
 * an edit through the factory drops the loaded nodes, and the next load builds new ones.
 * FakeManager hands the devices out by name, and CatalogTest ties it all to a catalogue whose
 * queued events run when the harness is drained.
 */
#pragma once
// A storage device held in memory for the catalogue tests: a tree of named entries and folders
// with properties, a device that answers its requests at once (or not at all, or with an error),
// and a device manager that finds it by name.
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/ommainthread.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/ichildnodefactory.h"
#include "sddi/idevicemgr.h"
#include "sddi/idevicenotificationcb.h"
#include "sddi/ilogicdevice.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "support/frameworkharness.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/cuistoragedevicecatalogmodels.h"

namespace uicutil_tests {

namespace catalogtest {

using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

// Wraps a freshly allocated value in a parameter held by a counted pointer; the caller does not
// delete the value.
inline ParameterPtr param(int32_t id, PARI::CVariant* value) { return ParameterPtr(new PARI::CParameter(id, value)); }
inline ParameterPtr longParam(int32_t id, int32_t value) { return param(id, new PARI::CVariant(value)); }
inline ParameterPtr textParam(int32_t id, const char* value) { return param(id, new PARI::CVariant(value)); }
inline ParameterPtr boolParam(int32_t id, bool value) { return param(id, new PARI::CVariant(value)); }

// The medium: entries with their properties and folders with media of their own.
struct Medium {
    // What tells a folder from an entry is sub alone: even a folder with nothing in it has a
    // medium, so its pointer is set.
    struct Item {
        std::string name;
        std::vector<ParameterPtr> properties;
        std::shared_ptr<Medium> sub;  // null for an entry
    };
    std::vector<Item> items;

    // Returns the medium itself so calls can be chained. Names are not checked for duplicates, and
    // nodes that are already loaded do not show the addition until they are unloaded.
    Medium& entry(const std::string& name, std::vector<ParameterPtr> properties = {}) {
        items.push_back({name, std::move(properties), nullptr});
        return *this;
    }
    // Returns the new folder's own medium, not this one, so the caller can fill it. It is shared
    // with the item, so later additions through the returned pointer land in the same tree.
    std::shared_ptr<Medium> folder(const std::string& name) {
        items.push_back({name, {}, std::make_shared<Medium>()});
        return items.back().sub;
    }
};

// Builds new nodes from its medium at each load.
class TreeFactory : public PCC::IChildNodeFactory {
public:
    // Shares the medium with the device or the parent item, so a test can keep editing it after
    // the factory exists.
    explicit TreeFactory(std::shared_ptr<Medium> medium) : medium_(std::move(medium)) {}
    ~TreeFactory() override { unloadChildren(); }
    // The properties are ignored here; FakeDevice stores them with a separate setProperties call
    // after creating the entry.
    PCC::NodePtr createEntryWithProperties(const std::string& name, const PARI::IParameterSet&) override {
        return createEntry(name);
    }
    // Writes to the medium first and then drops the loaded nodes, so that find has to reload and
    // returns a node built from the new item. If the name was there already, the earlier item is
    // the one found.
    PCC::NodePtr createEntry(const std::string& name) override {
        medium_->entry(name);
        unloadChildren();
        return find(name);
    }
    PCC::FolderPtr createFolder(const std::string&) override { return {}; }
    // Builds the nodes on the first call and returns the same list until unloadChildren. A flag
    // marks the loaded state rather than the list being non-empty, so an empty medium counts as
    // loaded too.
    Children& loadChildren() override {
        if (loaded_) return children_;
        loaded_ = true;
        for (const auto& item : medium_->items) {
            // The cast gives both branches of the conditional a common pointer type. A subfolder
            // gets a factory over its own medium, so its children are not built until it is loaded
            // itself.
            PCC::CCatalogNode* node = item.sub ? static_cast<PCC::CCatalogNode*>(new PCC::CCatalogFolder(
                                                     item.name, folder_, new TreeFactory(item.sub)))
                                               : new PCC::CCatalogEntry(item.name, folder_);
            for (const ParameterPtr& p : item.properties) node->setProperty(p);
            // The list holds plain pointers, so it takes one reference per node; unloadChildren
            // gives it back.
            node->addRef();
            children_.push_back(node);
        }
        return children_;
    }
    // Empties the list before releasing anything, so code that runs while a node is destroyed
    // cannot find it here. A node that someone else still references survives but is no longer in
    // the list, and a reference to the list obtained earlier now sees it empty.
    void unloadChildren() override {
        loaded_ = false;
        Children old;
        old.swap(children_);
        for (auto* n : old) n->release();
    }
    // Passes over a folder of the same name and removes the first entry that matches. Returning
    // right after the erase matters, because the erase invalidates the iterator.
    bool deleteEntry(const std::string& name) override {
        for (auto it = medium_->items.begin(); it != medium_->items.end(); ++it) {
            if (it->name != name || it->sub) continue;
            medium_->items.erase(it);
            unloadChildren();
            return true;
        }
        return false;
    }
    bool deleteFolder(const std::string&) override { return false; }
    // The folder is a plain back pointer, handed to each node as its parent. It has to be set
    // before the first load, or the nodes are built with a null parent.
    void setFolder(PCC::CCatalogFolder* folder) override { folder_ = folder; }
    // Nothing needs writing, as the edits above go straight to the medium.
    bool storeChildren() override { return true; }

    // Keeps changed properties of an entry on the medium.
    void setProperties(const std::string& name, const SDDI::CNodeProperties& properties) {
        for (auto& item : medium_->items) {
            if (item.name != name) continue;
            PARI::IParameterSet::CIterator it;
            // The loop header has no step because getNext moves the iterator on.
            for (properties.begin(it); properties.isValid(it);) {
                const PARI::CParameter* p = properties.IParameterSet::getNext(it);
                std::erase_if(item.properties, [p](const ParameterPtr& q) { return q->getId() == p->getId(); });
                const PARI::CVariant* v = p->getValue(PARI::CParameter::TEMP, true);
                // Stores a clone, so the medium does not share a parameter object with the
                // caller's set.
                if (v != nullptr && !v->isNull()) item.properties.push_back(ParameterPtr(PARI::CParameter::clone(p)));
            }
        }
        // Loaded nodes still carry the old properties, so they are dropped and the next load picks
        // up the new ones.
        unloadChildren();
    }

private:
    // Loads if needed and returns the first node with the name, or a null pointer. The result
    // counts its own reference, so it stays usable after the next unload.
    PCC::NodePtr find(const std::string& name) {
        for (auto* n : loadChildren())
            if (n->getName() == name) return PCC::NodePtr(n);
        return {};
    }

    std::shared_ptr<Medium> medium_;
    PCC::CCatalogFolder* folder_ = nullptr;
    bool loaded_ = false;
    Children children_;
};

// A device over one root folder: answers at once unless told to stay silent or to fail.
class FakeDevice : public SDDI::ILogicDevice {
public:
    // The root has no parent and bears the device's name; its factory works on the same medium
    // object that tests reach through the medium member.
    explicit FakeDevice(std::string name)
        : name_(std::move(name)),
          medium(std::make_shared<Medium>()),
          root(new PCC::CCatalogFolder(name_, nullptr, new TreeFactory(medium))) {}
    ~FakeDevice() override = default;

    // Observers are kept as plain pointers and not owned, so each must unregister before it is
    // destroyed.
    void registerObserver(SDDI::ILogicDeviceClientCB* observer) override { observers.push_back(observer); }
    void unregisterObserver(SDDI::ILogicDeviceClientCB* observer) override { std::erase(observers, observer); }

    // Logs the request even when it then stays silent or fails, and in those two cases leaves the
    // medium untouched. The discard flag shows up only in the log, as in "change Mine discard".
    void changeCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties, bool discard,
                            SDDI::ILogicDeviceClientCB* client) override {
        requests.push_back("change " + entry->getName() + (discard ? " discard" : ""));
        if (silent) return;
        if (fail) return client->logicDeviceError();
        PCC::CCatalogFolder* folder = entry->getParentFolder();
        factoryOf(folder).setProperties(entry->getName(), *properties);
        // setProperties dropped the loaded nodes, so the entry is looked up again: the client gets
        // a node with the new properties, not the one it passed in. The client is answered before
        // the observers hear of the change.
        client->logicDeviceReceiveEntry(folder->findChild(entry->getName()));
        changed(folder);
    }
    // Fails on request but does not look at silent. The node returned by the factory is not used,
    // since storing the properties unloads it again; the client gets the one found afterwards.
    void createEntry(const char* name, const SDDI::PropertiesPtr& properties, const PCC::FolderPtr& folder,
                     SDDI::ILogicDeviceClientCB* client) override {
        requests.push_back(std::string("create ") + name);
        if (fail) return client->logicDeviceError();
        factoryOf(folder.get()).createEntry(name);
        if (!properties.isNull()) factoryOf(folder.get()).setProperties(name, *properties);
        client->logicDeviceReceiveEntry(folder->findChild(name));
        changed(folder.get());
    }
    // Answers with an error whatever the flags say, and leaves no trace in requests.
    void createFolder(const char*, const PCC::FolderPtr&, SDDI::ILogicDeviceClientCB* client) override {
        client->logicDeviceError();
    }
    void deleteEntry(const char* name, const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override {
        requests.push_back(std::string("delete ") + name);
        if (silent) return;
        // The order of the test matters: with fail set, the factory is not called and the entry
        // stays. An unknown name or a folder's name ends in the same error.
        if (fail || !factoryOf(folder.get()).deleteEntry(name)) return client->logicDeviceError();
        client->logicDeviceSuccess();
        changed(folder.get());
    }
    void deleteFolder(const char*, const PCC::FolderPtr&, SDDI::ILogicDeviceClientCB* client) override {
        client->logicDeviceError();
    }
    // Sets the properties on the folder node itself and not on the medium, so those of a subfolder
    // are gone once its parent is reloaded. Observers are not told.
    void changeCatalogFolder(const PCC::FolderPtr& folder, const SDDI::PropertiesPtr& properties,
                             SDDI::ILogicDeviceClientCB* client) override {
        requests.push_back("change folder " + folder->getName());
        PARI::IParameterSet::CIterator it;
        for (properties->begin(it); properties->isValid(it);)
            folder->setProperty(ParameterPtr(PARI::CParameter::clone(properties->IParameterSet::getNext(it))));
        client->logicDeviceReceiveFolder(folder);
    }
    double getFreeSpace() override { return freeSpace; }
    double getFreeUserSpace() override { return freeSpace; }
    std::string getName() override { return name_; }
    double getTotalSpace() override { return capacity; }
    // The name is fixed, so tests can expect it; it is not compared with the entries in the
    // folder.
    void makeUniqueName(const PCC::FolderPtr&, SDDI::ILogicDeviceClientCB* client) override {
        requests.push_back("unique");
        if (fail) return client->logicDeviceError();
        client->logicDeviceReceiveEntryName("Pattern7");
    }
    // Hands out the same root object each time, so folders and entries loaded earlier stay loaded
    // when the catalogue is opened again.
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override {
        requests.push_back("open");
        client->logicDeviceReceiveFolder(root);
    }
    // Drops the parameters and leaves the same "open" in the log as a plain open.
    void openCatalogPF(PARI::IParameterSet*, SDDI::ILogicDeviceClientCB* client) override { openCatalog(client); }
    // Success is reported with a null reader: tests can check that the answer arrives, but there
    // is no stream to read from.
    void openReader(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) override {
        requests.push_back("read " + entry->getName());
        if (fail) return client->logicDeviceError();
        client->logicDeviceReceiveReader(SDDI::ReaderPtr());
    }
    void openWriter(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) override {
        requests.push_back("write " + entry->getName());
        if (fail) return client->logicDeviceError();
        client->logicDeviceReceiveWriter(SDDI::WriterPtr());
    }

    // The medium of the root was changed behind the device's back: load it anew and tell.
    void reload() {
        // Dropping the children first makes an observer that reloads in response read the medium
        // as it is now.
        root->getChildNodeFactory()->unloadChildren();
        changed(root.get());
    }
    void changed(PCC::CCatalogFolder* folder) {
        // Walks a copy of the list, because an observer may register or unregister while it is
        // being told, which would invalidate iterators into the original.
        for (auto* o : std::vector<SDDI::ILogicDeviceClientCB*>(observers))
            o->logicDeviceCatalogChanged(PCC::FolderPtr(folder));
    }
    // The cast is unchecked. It holds because the root and the subfolders below it are all created
    // with a TreeFactory; a folder from elsewhere must not be passed in.
    static TreeFactory& factoryOf(PCC::CCatalogFolder* folder) {
        return *static_cast<TreeFactory*>(folder->getChildNodeFactory());
    }

    // Observed by changeCatalogEntry and deleteEntry, which then log the request and never answer;
    // the other requests answer regardless.
    bool silent = false;
    // Observed when an entry is changed, created or deleted, when a unique name is asked for, and
    // when a reader or writer is opened. Opening the catalogue succeeds even when this is set.
    bool fail = false;
    double freeSpace = 500;
    double capacity = 2000;
    // The log of requests in order of arrival, each a verb followed by a name where there is one,
    // such as "read Mine".
    std::vector<std::string> requests;
    std::vector<SDDI::ILogicDeviceClientCB*> observers;

private:
    // Members are initialised in the order of their declaration, and root's initialiser reads both
    // name_ and medium, so these two must stay declared before it.
    std::string name_;

public:
    std::shared_ptr<Medium> medium;
    PCC::FolderPtr root;
};

// Finds its devices by name at once; tells its callbacks when one is added.
class FakeManager : public SDDI::IDeviceMGR {
public:
    uint32_t getDefaultPriority() const override { return 0; }
    // Calls back before returning, with null when no device has the name. The name is logged
    // either way, so a test can check which devices were asked for.
    void getDeviceByName(const char* name, SDDI::IDeviceNotificationCB* callback) override {
        asked.push_back(name);
        callback->deviceNotificationReceiveDevice(find(name));
    }
    // Makes no call back, so devices added before a callback was registered are reached by name
    // only.
    void getKnownDevices(SDDI::IDeviceNotificationCB*) override {}
    void registerDevice(SDDI::ILogicDeviceProvider*) override {}
    void registerNotificationCB(SDDI::IDeviceNotificationCB* callback) override { callbacks.push_back(callback); }
    void unregisterDevice(SDDI::ILogicDeviceProvider*) override {}
    void unregisterNotificationCB(SDDI::IDeviceNotificationCB* callback) override { std::erase(callbacks, callback); }

    // Tells the callbacks registered so far, after the device is in the list, so a callback that
    // looks it up by name finds it. The list is copied because a callback may change it in
    // response. The returned pointer is not owning.
    FakeDevice* add(const std::string& name) {
        devices.push_back(std::make_unique<FakeDevice>(name));
        for (auto* c : std::vector<SDDI::IDeviceNotificationCB*>(callbacks))
            c->deviceNotificationOnActivated(devices.back().get());
        return devices.back().get();
    }
    FakeDevice* find(const std::string& name) {
        for (auto& d : devices)
            if (d->getName() == name) return d.get();
        return nullptr;
    }

    // Held through unique_ptr so that the addresses given to callbacks and tests stay valid when
    // the vector grows.
    std::vector<std::unique_ptr<FakeDevice>> devices;
    std::vector<SDDI::IDeviceNotificationCB*> callbacks;
    std::vector<std::string> asked;
};

// Makes a new fake manager the devices' manager, which owns it until removeManager().
inline FakeManager* installManager() {
    auto* manager = new FakeManager();
    SDDI::IDeviceMGR::setInstance(manager);
    return manager;
}

// Deletes the devices' manager and the thumbnails its devices' entries left in the shared cache.
inline void removeManager() {
    UICUtil::CUIStorageDeviceCatalog::CNodePresentationModel::clearThumbnailCache();
    SDDI::IDeviceMGR::deleteInstance();
}

// The stitches of one of the stitch library's sources ("practical/practical.txt") as a device
// lists them: each under its title, with its pattern number (43), its stitch id (45, 100 above the
// library's), the flag of a pattern entry (116) and the name its tile reads (437).
inline void listStitches(FakeDevice& device, const std::string& source) {
    std::ifstream stitches(TQX_SOURCE_DIR "/data/stitches/" + source);
    std::string line, word, title, label;
    int32_t number = 0, id = 0;
    while (std::getline(stitches, line)) {
        std::istringstream in(line);
        // Lines that do not start with "stitch" or lack a field are skipped. "stitch 7 12 Zigzag
        // Wide zigzag" gives an entry "Zigzag" with 43 = 12, 45 = 107 and 437 = "Wide zigzag": the
        // title is a single word, the label is the rest of the line, and std::ws drops the space
        // before it.
        if (in >> word && word == "stitch" && in >> id >> number >> title && std::getline(in >> std::ws, label))
            device.medium->entry(title, {longParam(43, number), longParam(45, 100 + id), boolParam(116, true),
                                         textParam(437, label.c_str())});
    }
}

// Records what the catalogue tells it.
class Callback : public UICUtil::CUIStorageDeviceCatalog::ICatalogCB {
public:
    void visitEntry(const PCC::NodeConstPtr& entry) override { log.push_back("entry " + entry->getName()); }
    void visitFolder(const PCC::FolderConstPtr& folder) override {
        log.push_back("folder " + folder->getName());
        // Asking for the folder from inside the visit makes the catalogue go on to its contents.
        // With openFolders off, the log holds the folder but no request follows.
        if (openFolders && catalog()) catalog()->requestFolder(folder);
    }
    void onCatalogError() override { log.push_back("error"); }
    void onOperationDone() override { log.push_back("done"); }
    void onEntryRead(const SDDI::ReaderPtr&, const PCC::NodePtr& entry) override {
        // The reader is not looked at, since FakeDevice sends a null one; "-" stands for a null
        // entry.
        log.push_back("read " + (entry.isNull() ? std::string("-") : entry->getName()));
    }
    void onEntryWritten(const SDDI::WriterPtr&, const PCC::NodePtr& entry) override {
        log.push_back("written " + (entry.isNull() ? std::string("-") : entry->getName()));
    }
    // Turns down the folder whose name equals hiddenFolder and accepts the others; nothing is
    // logged.
    bool acceptFolder(const PCC::FolderConstPtr& folder) override { return folder->getName() != hiddenFolder; }
    void onUniqueEntryName(const std::string& name) override { log.push_back("name " + name); }

    bool openFolders = true;
    std::string hiddenFolder;
    std::vector<std::string> log;
};

// A catalogue on the main thread of a deterministic framework, with the fake manager.
class CatalogTest : public ::testing::Test {
protected:
    using Catalog = UICUtil::CUIStorageDeviceCatalog;

    // The manager is installed before the catalogue exists, so any lookup the catalogue makes
    // reaches the fake one. The drain at the end lets the start-up events run, so a test begins
    // with a settled catalogue.
    void SetUp() override {
        manager = installManager();
        catalog = new Catalog(nullptr);
        catalog->create();
        catalog->isStarted();
        ASSERT_TRUE(catalog->attachThread(OMMainThread::instance()));
        catalog->initialize(UICI::CUIConfirmationTokenRef());
        harness.drain();
    }
    void TearDown() override {
        catalog->setCallback(nullptr);
        // Lets go of the remembered node while its device still exists, as removeManager destroys
        // the devices at the end.
        callback_.setRememberedEntry(PCC::NodePtr());
        catalog->deinitialize(UICI::CUIConfirmationTokenRef());
        // Runs the events of the shutdown before terminate takes the catalogue away; the second
        // drain does the same for those terminate leaves behind.
        harness.drain();
        catalog->terminate();  // the last reference: the statechart ends and the object goes
        harness.drain();
        removeManager();
    }
    // Every listed node's name, in order.
    std::vector<std::string> listed() {
        std::vector<std::string> names;
        // maximum() is the last index and not a count, hence the <=: a maximum of 2 lists rows 0,
        // 1 and 2, and a maximum of -1 gives an empty list.
        for (int32_t i = 0; i <= static_cast<int32_t>(catalog->maximum()); ++i)
            names.push_back(catalog->nodeAt(i)->getName());
        return names;
    }
    // Opens the device and lets the answers arrive.
    void open(const char* name, const ParameterPtr& parameter = {}) {
        catalog->openDevice(name, parameter, true);
        // Answers arrive as events, so without the drain a test would look at the catalogue before
        // it has dealt with them.
        harness.drain();
    }

    Callback callback_;  // outlives the catalogue's unbinding in TearDown
    testsupport::FrameworkHarness harness;
    FakeManager* manager = nullptr;
    // A plain pointer that is not deleted here; it must not be used after terminate in TearDown.
    Catalog* catalog = nullptr;
};

}  // namespace catalogtest

}  // namespace uicutil_tests
