#pragma once
// The child-node factory of every folder of an internal storage device: a
// folder's children are one object of the object store, of the device's class,
// whose id is the folder's id (the device's root list id for its root
// factory). Every change stores the list again and the next access reloads it.
#include <cstdint>
#include <memory>
#include <string>

#include "pcc/ccatalogfolder.h"
#include "pcc/ichildnodefactory.h"
#include "sddi/cnodeproperties.h"
#include "seri/icomplextypefactory.h"

namespace PLA {

class CChildNodeLoader;
class CInternalStorage;
class CStorageHandler;

class CInternalCatalogNodeFactory : public PCC::IChildNodeFactory, public SERI::IComplexTypeFactory {
public:
    CInternalCatalogNodeFactory(SDDI::CNodeProperties* filter, CInternalStorage* storage);
    ~CInternalCatalogNodeFactory() override;

    PCC::FolderPtr createFolder(const std::string& name) override;
    Children& loadChildren() override;
    void unloadChildren() override;
    bool deleteFolder(const std::string& name) override;
    void setFolder(PCC::CCatalogFolder* folder) override { folder_ = folder; }
    bool storeChildren() override;
    // A new factory of the same kind for a new folder.
    virtual CInternalCatalogNodeFactory* newFactory(SDDI::CNodeProperties* filter, CInternalStorage* storage) = 0;

    // IComplexTypeFactory: the items of a stored list.
    SERI::IComplexType* create(const std::string& className) override;

    bool loadList();
    void numberChildren();
    // Reads the list anew and looks for the name.
    bool containsName(const std::string& name);
    void addChild(PCC::CCatalogNode* node);
    bool deleteChildList(uint16_t folderId);
    const std::string& getFolderName() const;
    CInternalStorage* getStorage() const;
    CStorageHandler* getStorageHandler() const;
    PCC::CCatalogFolder* getFolder() const { return folder_; }
    SDDI::CNodeProperties* getFilter() const { return filter_; }

protected:
    Children& children() { return children_; }
    // The child entry of exactly that name, or null.
    PCC::CCatalogNode* findEntry(const std::string& name) const;

private:
    // The id of the list: the folder's, else the device's root list id.
    uint16_t listId() const;

    bool needsLoad_ = true;
    Children children_;
    SDDI::CNodeProperties* filter_;
    std::unique_ptr<CChildNodeLoader> loader_;
    CInternalStorage* storage_;
    PCC::CCatalogFolder* folder_ = nullptr;
};

}  // namespace PLA
