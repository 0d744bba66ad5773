#pragma once
// A storage device over files: its catalogue's folders carry child-node
// factories that reach the files, and the device's requests go to the
// factory of the folder they name. A device gives its root folder, its reader
// and writer, its unique names and its space figures.
#include <string>

#include "pcc/ccatalogfolder.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"
#include "sddi/cnodeproperties.h"
#include "sddi/ilogicdeviceprovider.h"

namespace FSAI {
class IAbstractFactory;
}

namespace SDD {

class CFileBackedDevice : public SDDI::ILogicDeviceProvider {
public:
    ~CFileBackedDevice() override;

    // The entry changed (CEntryChange); with deleteData its file is deleted too.
    void changeCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties, bool deleteData,
                            SDDI::ILogicDeviceClientCB* client) override;
    // The properties are not used.
    void createEntry(const char* name, const SDDI::PropertiesPtr& properties, const PCC::FolderPtr& folder,
                     SDDI::ILogicDeviceClientCB* client) override;
    void createFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) override;
    void deleteEntry(const char* name, const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    // A deleted folder is answered with its parent.
    void deleteFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) override;
    // The file-access facade's free space.
    double getFreeSpace() override;
    std::string getName() override { return name_; }
    // A fresh tree on every call.
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override;
    // The properties are kept and filter the entries of the new tree.
    void openCatalogPF(PARI::IParameterSet* properties, SDDI::ILogicDeviceClientCB* client) override;
    void openReader(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    void openWriter(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    bool isAvailable() override { return true; }

protected:
    explicit CFileBackedDevice(const std::string& name);

    // The root folder of a new tree whose factories filter by the properties
    // (null: no filter); null when the device cannot show one.
    virtual PCC::FolderPtr makeRoot(SDDI::CNodeProperties* filter) = 0;
    virtual SDDI::ReaderPtr makeReader(const PCC::NodePtr& entry) = 0;
    virtual SDDI::WriterPtr makeWriter(const PCC::NodePtr& entry) = 0;
    // Deletes the data file of a changed entry: true when it was deleted.
    virtual bool deleteDataFile(const std::string& file);

    // The installed file-access facade; a missing one is a broken precondition.
    static FSAI::IAbstractFactory& files();
    // The folder's factory; a null folder or one without factory is a broken precondition.
    static PCC::IChildNodeFactory& factoryOf(const PCC::FolderPtr& folder);

private:
    void open(SDDI::CNodeProperties* filter, SDDI::ILogicDeviceClientCB* client);

    std::string name_;
    SDDI::CNodeProperties* properties_;
};

}  // namespace SDD
