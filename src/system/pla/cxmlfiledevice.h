#pragma once
// The stitch device "Practical" over the archive "Practical.zip": its members
// are read-mostly entries whose properties come from their "MetaParams".
#include <string>

#include "sddi/cnodeproperties.h"
#include "sddi/ilogicdeviceprovider.h"

namespace PLA {

class CXMLFileDevice : public SDDI::ILogicDeviceProvider {
public:
    explicit CXMLFileDevice(const std::string& name);
    ~CXMLFileDevice() override;

    void changeCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties, bool deleteData,
                            SDDI::ILogicDeviceClientCB* client) override;
    void createEntry(const char* name, const SDDI::PropertiesPtr& properties, const PCC::FolderPtr& folder,
                     SDDI::ILogicDeviceClientCB* client) override;
    void createFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) override;
    void deleteEntry(const char* name, const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    void deleteFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) override;
    double getFreeSpace() override;
    double getFreeUserSpace() override;
    std::string getName() override { return name_; }
    double getTotalSpace() override;
    double getTotalUserSpace() override;
    void makeUniqueName(const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override;
    void openCatalogPF(PARI::IParameterSet* properties, SDDI::ILogicDeviceClientCB* client) override;
    void openReader(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    void openWriter(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    bool isAvailable() override { return true; }

private:
    void open(SDDI::CNodeProperties* filter, SDDI::ILogicDeviceClientCB* client);

    std::string name_;
    SDDI::CNodeProperties* properties_;
};

}  // namespace PLA
