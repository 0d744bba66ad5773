/*
 * Requests are answered before they return. The provider passes creations and deletions to the
 * node factory of the folder it is given and reports the result through one callback on the
 * client. The factory changes its medium first and then drops its loaded nodes, so the next load
 * builds fresh ones from the names. Subfolder mediums are shared by pointer, so contents outlive
 * the nodes that show them. Public flags choose failures, and counters and lists record what was
 * asked and answered.
 */
#pragma once
// A storage device held in memory for the catalogue and device tests: a
// factory that keeps what it is given, and a provider over one root folder.
#include <memory>
#include <string>
#include <vector>

#include "pcc/ccatalogentry.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/ichildnodefactory.h"
#include "sdd/cfolderchange.h"
#include "sdd/centrychange.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "sddi/ilogicdeviceprovider.h"

namespace sdd_tests {

namespace sddtest {

// The medium: names of entries and folders, each folder with a medium of its own.
struct Medium {
    struct Item {
        std::string name;
        // Shared with the factory of each node built for this folder, so what is created below it
        // is still there after a reload.
        std::shared_ptr<Medium> sub;  // null for an entry
    };
    std::vector<Item> items;
};

// Builds new nodes from its medium at each load, as a device over a disk does.
class MemoryFactory : public PCC::IChildNodeFactory {
public:
    // The default gives a new, empty medium. loadChildren passes the item's own medium instead, so
    // the subfolder's factory writes into the parent's tree.
    explicit MemoryFactory(std::shared_ptr<Medium> medium = std::make_shared<Medium>()) : medium_(std::move(medium)) {}
    ~MemoryFactory() override { unloadChildren(); }
    PCC::NodePtr createEntryWithProperties(const std::string& name, const PARI::IParameterSet&) override {
        return createEntry(name);
    }
    // The new node comes from a full reload, not from this call directly. A name already in the
    // medium gets a second item, and the node returned is then that of the first.
    PCC::NodePtr createEntry(const std::string& name) override {
        medium_->items.push_back({name, nullptr});
        unloadChildren();
        return findLoaded(name);
    }
    // The cast holds only if the first node of that name is a folder, so the name must not belong
    // to an entry already.
    PCC::FolderPtr createFolder(const std::string& name) override {
        medium_->items.push_back({name, std::make_shared<Medium>()});
        unloadChildren();
        PCC::NodePtr node = findLoaded(name);
        return PCC::FolderPtr(static_cast<PCC::CCatalogFolder*>(node.get()));
    }
    Children& loadChildren() override {
        if (loaded_) return children_;
        ++loads;
        // Set apart from the list itself, so that an empty folder counts as loaded and is not
        // built again at each call.
        loaded_ = true;
        for (const auto& item : medium_->items) {
            // The cast gives both branches of the conditional one pointer type. The subfolder gets
            // a factory over the item's medium, whose own children are built only when they are
            // asked for.
            PCC::CCatalogNode* node = item.sub ? static_cast<PCC::CCatalogNode*>(new PCC::CCatalogFolder(
                                                     item.name, folder_, new MemoryFactory(item.sub)))
                                               : new PCC::CCatalogEntry(item.name, folder_);
            // The list holds plain pointers, so it takes a reference of its own; unloadChildren
            // gives it back.
            node->addRef();
            children_.push_back(node);
        }
        return children_;
    }
    void unloadChildren() override {
        loaded_ = false;
        // The list is emptied before any release, so a node destroyed here can't be met again
        // through children_. Nodes that a caller still references live on, but are no longer the
        // loaded ones.
        Children old;
        old.swap(children_);
        for (auto* n : old) n->release();
    }
    // Entries and folders are removed alike, by name only. Removing a folder's item drops the
    // medium's hold on everything below it.
    bool deleteEntry(const std::string& name) override { return remove(name); }
    bool deleteFolder(const std::string& name) override { return remove(name); }
    bool renameNode(PCC::CCatalogNode* node, const std::string& name) override {
        if (!canRename) return false;
        // The medium is matched by the old name, so this must come before setName. Nothing is
        // unloaded: the caller's node stays the loaded one and just takes the new name.
        for (auto& item : medium_->items)
            if (item.name == node->getName()) item.name = name;
        node->setName(name);
        return true;
    }
    // Passed as parent to the nodes of later loads; nodes built before this call have a null
    // parent.
    void setFolder(PCC::CCatalogFolder* folder) override { folder_ = folder; }
    // Nothing is left to write, since creating, removing and renaming change the medium at once.
    // The call is counted and answers what storeResult says.
    bool storeChildren() override {
        ++stores;
        return storeResult;
    }

    bool remove(const std::string& name) {
        for (auto it = medium_->items.begin(); it != medium_->items.end(); ++it) {
            if (it->name != name) continue;
            medium_->items.erase(it);
            // Erasing has made the iterator invalid, so the search ends at the first match. When
            // no name matches, the loaded nodes stay as they are.
            unloadChildren();
            return true;
        }
        return false;
    }

    bool canRename = true;
    bool storeResult = true;
    // Counts real builds from the medium, not calls answered from the loaded list.
    int loads = 0;
    int stores = 0;

private:
    PCC::NodePtr findLoaded(const std::string& name) {
        for (auto* n : loadChildren())
            if (n->getName() == name) return PCC::NodePtr(n);
        return {};
    }

    std::shared_ptr<Medium> medium_;
    PCC::CCatalogFolder* folder_ = nullptr;
    bool loaded_ = false;
    Children children_;
};

// A provider over one root folder named like the device.
class MemoryDevice : public SDDI::ILogicDeviceProvider {
public:
    // The root takes its name from name_, as the argument has been moved from by then. This needs
    // name_ to be declared before root_.
    explicit MemoryDevice(std::string name, bool available = true)
        : name_(std::move(name)),
          available_(available),
          root_(new PCC::CCatalogFolder(name_, nullptr, new MemoryFactory())) {}

    // The cast relies on the constructor having given the root a MemoryFactory. It opens the flags
    // and counters of the root level only; each subfolder has a factory of its own.
    MemoryFactory& rootFactory() { return *static_cast<MemoryFactory*>(root_->getChildNodeFactory()); }
    const PCC::FolderPtr& root() const { return root_; }

    void changeCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties, bool,
                            SDDI::ILogicDeviceClientCB* client) override {
        SDD::CEntryChange change;
        PCC::NodePtr changed = change.change(entry, properties);
        if (changed.isNull())
            client->logicDeviceError();
        else
            client->logicDeviceReceiveEntry(changed);
    }
    void createEntry(const char* name, const SDDI::PropertiesPtr&, const PCC::FolderPtr& folder,
                     SDDI::ILogicDeviceClientCB* client) override {
        client->logicDeviceReceiveEntry(folder->getChildNodeFactory()->createEntry(name));
    }
    void createFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) override {
        client->logicDeviceReceiveFolder(parent->getChildNodeFactory()->createFolder(name));
    }
    // Every request is counted, refused ones too. With failDeletes set the factory is not called,
    // so the medium keeps the entry.
    void deleteEntry(const char* name, const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override {
        ++deletes;
        if (!failDeletes && folder->getChildNodeFactory()->deleteEntry(name))
            client->logicDeviceSuccess();
        else
            client->logicDeviceError();
    }
    // Refused whatever the folder holds, although the factory itself can remove folders.
    void deleteFolder(const char*, const PCC::FolderPtr&, SDDI::ILogicDeviceClientCB* client) override {
        client->logicDeviceError();
    }
    double getFreeSpace() override { return 1000.0; }
    double getFreeUserSpace() override { return 500.0; }
    std::string getName() override { return name_; }
    double getTotalSpace() override { return 2000.0; }
    // The answer is fixed and the folder is not searched, so a second call gives the same name.
    void makeUniqueName(const PCC::FolderPtr&, SDDI::ILogicDeviceClientCB* client) override {
        client->logicDeviceReceiveEntryName("1");
    }
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override {
        if (noRoot)
            client->logicDeviceError();
        else
            client->logicDeviceReceiveFolder(root_);
    }
    void openCatalogPF(PARI::IParameterSet*, SDDI::ILogicDeviceClientCB* client) override { openCatalog(client); }
    void openReader(const PCC::NodePtr&, SDDI::ILogicDeviceClientCB* client) override { client->logicDeviceError(); }
    void openWriter(const PCC::NodePtr&, SDDI::ILogicDeviceClientCB* client) override { client->logicDeviceError(); }
    // Only reported: openCatalog answers with the root even when this is false.
    bool isAvailable() override { return available_; }

    bool noRoot = false;
    bool failDeletes = false;
    int deletes = 0;

private:
    std::string name_;
    bool available_;
    PCC::FolderPtr root_;
};

// Counts every answer it gets.
class Client : public SDDI::ILogicDeviceClientCB {
public:
    void logicDeviceCatalogChanged(const PCC::FolderPtr& folder) override { changed.push_back(folder->getName()); }
    void logicDeviceError() override { ++errors; }
    void logicDeviceReceiveEntry(const PCC::NodePtr& entry) override { entries.push_back(entry); }
    void logicDeviceReceiveEntryName(const std::string& name) override { names.push_back(name); }
    void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) override { folders.push_back(folder); }
    void logicDeviceReceiveReader(const SDDI::ReaderPtr&) override { ++readers; }
    void logicDeviceReceiveWriter(const SDDI::WriterPtr&) override { ++writers; }
    void logicDeviceSuccess() override { ++successes; }

    // Catalogue changes are left out, as they are notices and not replies. One error and two
    // entries give 3, whatever changed holds.
    int answers() const {
        return errors + successes + readers + writers +
               static_cast<int>(entries.size() + names.size() + folders.size());
    }

    std::vector<std::string> changed;
    int errors = 0;
    std::vector<PCC::NodePtr> entries;
    std::vector<std::string> names;
    std::vector<PCC::FolderPtr> folders;
    int readers = 0;
    int writers = 0;
    int successes = 0;
};

}  // namespace sddtest

}  // namespace sdd_tests
