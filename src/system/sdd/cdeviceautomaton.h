#pragma once
// The logic device that clients hold: one per device name. Requests become
// events on the storage-device thread; while a provider is attached (active)
// they go to it, which answers the client; without one (passive) each is
// answered with logicDeviceError. Observers hear of every create, delete and
// change.
#include <mutex>
#include <string>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "sdd/sddevents.h"
#include "sddi/ilogicdevice.h"

namespace SDD {

class CDeviceAutomaton : public OMReactive, public SDDI::ILogicDevice {
public:
    enum EState { passive, active };

    // Attaches the provider and starts at once; a null provider is fatal.
    CDeviceAutomaton(SDDI::ILogicDeviceProvider* provider, OMThread* thread);
    ~CDeviceAutomaton() override;

    void activate(SDDI::ILogicDeviceProvider* provider);
    void passivate(SDDI::ILogicDeviceProvider* provider);
    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(passive)); }

    // ILogicDevice
    void changeCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties, bool deleteData,
                            SDDI::ILogicDeviceClientCB* client) override;
    void changeCatalogFolder(const PCC::FolderPtr& folder, const SDDI::PropertiesPtr& properties,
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
    void registerObserver(SDDI::ILogicDeviceClientCB* observer) override;
    void unregisterObserver(SDDI::ILogicDeviceClientCB* observer) override;

private:
    using Space = double (SDDI::ILogicDeviceProvider::*)();
    // The attached provider with a reference of the caller's, or null.
    SDDI::ILogicDeviceProvider* holdProvider();
    double space(Space getter);
    void attach(SDDI::ILogicDeviceProvider* provider);
    void detach();
    void refuse(CSddRequest& request);
    void notifyObservers(const PCC::FolderPtr& folder);
    void changeObserver(evSDDregisterObserver& e);
    template <class E>
    void requestRows(const OMStatechartOf<CDeviceAutomaton>::State& passiveState,
                     const OMStatechartOf<CDeviceAutomaton>::State& activeState, void (CDeviceAutomaton::*forward)(E&));

    void forward(evSDDCreateFolder& e);
    void forward(evSDDCreateEntry& e);
    void forward(evSDDdeleteEntry& e);
    void forward(evSDDdeleteFolder& e);
    void forward(evSDDChangeCatalogEntry& e);
    void forward(evSDDChangeCatalogFolder& e);
    void forward(evSDDMakeUniqueName& e);
    void forward(evSDDOpenCatalog& e);
    void forward(evSDDOpenCatalogPF& e);
    void forward(evSDDOpenReader& e);
    void forward(evSDDOpenWriter& e);

    std::string name_;
    std::mutex providerLock_;
    SDDI::ILogicDeviceProvider* provider_ = nullptr;
    std::vector<SDDI::ILogicDeviceClientCB*> observers_;
    OMStatechartOf<CDeviceAutomaton> chart_{this, "CDeviceAutomaton"};
};

}  // namespace SDD
