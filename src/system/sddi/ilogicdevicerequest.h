#pragma once
// The operations that a logic device and its provider share. Requests answer
// through the client callback given with them.
#include <string>

#include "pcc/ccatalogfolder.h"
#include "sddi/cnodeproperties.h"

namespace PARI {
class IParameterSet;
}

namespace SDDI {

class ILogicDeviceClientCB;

class ILogicDeviceRequest {
public:
    virtual ~ILogicDeviceRequest() = default;
    virtual void changeCatalogEntry(const PCC::NodePtr& entry, const PropertiesPtr& properties, bool deleteData,
                                    ILogicDeviceClientCB* client) = 0;
    // Answers logicDeviceError.
    virtual void changeCatalogFolder(const PCC::FolderPtr& folder, const PropertiesPtr& properties,
                                     ILogicDeviceClientCB* client);
    virtual void createEntry(const char* name, const PropertiesPtr& properties, const PCC::FolderPtr& folder,
                             ILogicDeviceClientCB* client) = 0;
    virtual void createFolder(const char* name, const PCC::FolderPtr& parent, ILogicDeviceClientCB* client) = 0;
    virtual void deleteEntry(const char* name, const PCC::FolderPtr& folder, ILogicDeviceClientCB* client) = 0;
    virtual void deleteFolder(const char* name, const PCC::FolderPtr& parent, ILogicDeviceClientCB* client) = 0;
    virtual double getFreeSpace() = 0;
    virtual double getFreeUserSpace() = 0;
    virtual std::string getName() = 0;
    virtual double getTotalSpace() = 0;
    // The total space.
    virtual double getTotalUserSpace();
    virtual void makeUniqueName(const PCC::FolderPtr& folder, ILogicDeviceClientCB* client) = 0;
    virtual void openCatalog(ILogicDeviceClientCB* client) = 0;
    virtual void openCatalogPF(PARI::IParameterSet* properties, ILogicDeviceClientCB* client) = 0;
    virtual void openReader(const PCC::NodePtr& entry, ILogicDeviceClientCB* client) = 0;
    virtual void openWriter(const PCC::NodePtr& entry, ILogicDeviceClientCB* client) = 0;
};

}  // namespace SDDI
