#include "sdd/cdeviceautomaton.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "bti/cmutexlock.h"
#include "fatal/assertionfailed.h"
#include "framework/omthread.h"
#include "pcc/ichildnodefactory.h"
#include "sdd/sddtrace.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "sddi/ilogicdeviceprovider.h"

namespace SDD {

using C = CDeviceAutomaton;

namespace {

// Holds a provider's answers while the folder is locked and hands them on after
// the lock is released: a client answering under the folder's lock could meet a
// thread that holds the client's lock and waits for the folder.
class CDeferredClient : public SDDI::ILogicDeviceClientCB {
public:
    explicit CDeferredClient(SDDI::ILogicDeviceClientCB* client) : client_(client) {}
    void replay() {
        for (auto& call : calls_) call(*client_);
        calls_.clear();
    }
    void logicDeviceCatalogChanged(const PCC::FolderPtr& folder) override {
        calls_.emplace_back([folder](SDDI::ILogicDeviceClientCB& c) { c.logicDeviceCatalogChanged(folder); });
    }
    void logicDeviceError() override {
        calls_.emplace_back([](SDDI::ILogicDeviceClientCB& c) { c.logicDeviceError(); });
    }
    void logicDeviceReceiveEntry(const PCC::NodePtr& entry) override {
        calls_.emplace_back([entry](SDDI::ILogicDeviceClientCB& c) { c.logicDeviceReceiveEntry(entry); });
    }
    void logicDeviceReceiveEntryName(const std::string& name) override {
        calls_.emplace_back([name](SDDI::ILogicDeviceClientCB& c) { c.logicDeviceReceiveEntryName(name); });
    }
    void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) override {
        calls_.emplace_back([folder](SDDI::ILogicDeviceClientCB& c) { c.logicDeviceReceiveFolder(folder); });
    }
    void logicDeviceReceiveReader(const SDDI::ReaderPtr& reader) override {
        calls_.emplace_back([reader](SDDI::ILogicDeviceClientCB& c) { c.logicDeviceReceiveReader(reader); });
    }
    void logicDeviceReceiveWriter(const SDDI::WriterPtr& writer) override {
        calls_.emplace_back([writer](SDDI::ILogicDeviceClientCB& c) { c.logicDeviceReceiveWriter(writer); });
    }
    void logicDeviceSuccess() override {
        calls_.emplace_back([](SDDI::ILogicDeviceClientCB& c) { c.logicDeviceSuccess(); });
    }

private:
    SDDI::ILogicDeviceClientCB* client_;
    std::vector<std::function<void(SDDI::ILogicDeviceClientCB&)>> calls_;
};

}  // namespace

CDeviceAutomaton::CDeviceAutomaton(SDDI::ILogicDeviceProvider* provider, OMThread* thread) {
    TQX_CHECK(provider != nullptr);
    setThread(thread, false);
    attach(provider);
    name_ = provider->getName();

    auto alive = chart_.orState("alive").history();
    auto activeState = chart_.leaf("active", alive).tag(active);
    auto passiveState = chart_.leaf("passive", alive).tag(passive);
    // A provider whose medium is absent is not kept.
    chart_.completion(activeState).guard([](C& o) { return o.provider_ == nullptr; }).to(passiveState);
    chart_.on<evSDDregisterObserver>(alive).action(&C::changeObserver).toHistory(alive);
    chart_.on<evSDDActivate>(passiveState).action([](C& o, evSDDActivate& e) { o.attach(e.provider); }).to(activeState);
    chart_.on<evSDDPassivate>(activeState).action(&C::detach).to(passiveState);
    requestRows<evSDDCreateFolder>(passiveState, activeState, &C::forward);
    requestRows<evSDDOpenCatalog>(passiveState, activeState, &C::forward);
    requestRows<evSDDOpenCatalogPF>(passiveState, activeState, &C::forward);
    requestRows<evSDDOpenReader>(passiveState, activeState, &C::forward);
    requestRows<evSDDOpenWriter>(passiveState, activeState, &C::forward);
    requestRows<evSDDCreateEntry>(passiveState, activeState, &C::forward);
    requestRows<evSDDdeleteFolder>(passiveState, activeState, &C::forward);
    requestRows<evSDDdeleteEntry>(passiveState, activeState, &C::forward);
    requestRows<evSDDChangeCatalogEntry>(passiveState, activeState, &C::forward);
    requestRows<evSDDMakeUniqueName>(passiveState, activeState, &C::forward);
    requestRows<evSDDChangeCatalogFolder>(passiveState, activeState, &C::forward);
    setRootState(chart_.getRoot());

    trace(TCSI::TL_INFO, "DEVICE STARTED");
    if (!provider_->isAvailable()) detach();
    TQX_CHECK(startBehavior());
}

CDeviceAutomaton::~CDeviceAutomaton() {
    // Requests still queued are answered as failed by their events.
    if (OMThread* thread = getThread()) thread->cancelEvents(this);
    detach();
    setRootState(nullptr);
}

template <class E>
void CDeviceAutomaton::requestRows(const OMStatechartOf<CDeviceAutomaton>::State& passiveState,
                                   const OMStatechartOf<CDeviceAutomaton>::State& activeState, void (C::*fwd)(E&)) {
    chart_.on<E>(passiveState).action([](C& o, E& e) { o.refuse(e); });
    chart_.on<E>(activeState).action([fwd](C& o, E& e) {
        e.served = true;
        (o.*fwd)(e);
    });
}

void CDeviceAutomaton::attach(SDDI::ILogicDeviceProvider* provider) {
    TQX_CHECK(provider != nullptr && provider_ == nullptr &&
              provider->getName() == (name_.empty() ? provider->getName() : name_));
    provider->addRef();
    std::lock_guard<std::mutex> lock(providerLock_);
    provider_ = provider;
}

void CDeviceAutomaton::detach() {
    SDDI::ILogicDeviceProvider* old = nullptr;
    {
        std::lock_guard<std::mutex> lock(providerLock_);
        old = provider_;
        provider_ = nullptr;
    }
    if (old != nullptr) old->release();
}

SDDI::ILogicDeviceProvider* CDeviceAutomaton::holdProvider() {
    std::lock_guard<std::mutex> lock(providerLock_);
    if (provider_ != nullptr) provider_->addRef();
    return provider_;
}

double CDeviceAutomaton::space(Space getter) {
    SDDI::ILogicDeviceProvider* provider = holdProvider();
    if (provider == nullptr) return -1.0;
    const double value = (provider->*getter)();
    provider->release();
    return value;
}

double CDeviceAutomaton::getFreeSpace() { return space(&SDDI::ILogicDeviceProvider::getFreeSpace); }
double CDeviceAutomaton::getFreeUserSpace() { return space(&SDDI::ILogicDeviceProvider::getFreeUserSpace); }
double CDeviceAutomaton::getTotalSpace() { return space(&SDDI::ILogicDeviceProvider::getTotalSpace); }
double CDeviceAutomaton::getTotalUserSpace() { return space(&SDDI::ILogicDeviceProvider::getTotalUserSpace); }

void CDeviceAutomaton::activate(SDDI::ILogicDeviceProvider* provider) {
    TQX_CHECK(provider != nullptr);
    auto* e = new evSDDActivate;
    e->setProvider(provider);
    post(e);
}

void CDeviceAutomaton::passivate(SDDI::ILogicDeviceProvider* provider) {
    TQX_CHECK(provider != nullptr);
    auto* e = new evSDDPassivate;
    e->setProvider(provider);
    post(e);
}

void CDeviceAutomaton::refuse(CSddRequest& request) {
    TQX_CHECK(request.client != nullptr);
    request.served = true;
    request.client->logicDeviceError();
}

void CDeviceAutomaton::notifyObservers(const PCC::FolderPtr& folder) {
    for (SDDI::ILogicDeviceClientCB* observer : observers_) observer->logicDeviceCatalogChanged(folder);
}

void CDeviceAutomaton::changeObserver(evSDDregisterObserver& e) {
    auto it = std::find(observers_.begin(), observers_.end(), e.observer);
    if (e.add && it == observers_.end()) observers_.push_back(e.observer);
    if (!e.add && it != observers_.end()) observers_.erase(it);
    if (e.observer != nullptr) e.observer->logicDeviceSuccess();
}

// ---- requests ----------------------------------------------------------------

void CDeviceAutomaton::changeCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties,
                                          bool deleteData, SDDI::ILogicDeviceClientCB* client) {
    auto* e = new evSDDChangeCatalogEntry;
    e->entry = entry;
    e->properties = properties;
    e->deleteData = deleteData;
    e->client = client;
    post(e);
}

void CDeviceAutomaton::changeCatalogFolder(const PCC::FolderPtr& folder, const SDDI::PropertiesPtr& properties,
                                           SDDI::ILogicDeviceClientCB* client) {
    auto* e = new evSDDChangeCatalogFolder;
    e->folder = folder;
    e->properties = properties;
    e->client = client;
    post(e);
}

void CDeviceAutomaton::createEntry(const char* name, const SDDI::PropertiesPtr& properties,
                                   const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) {
    auto* e = new evSDDCreateEntry;
    e->name = name != nullptr ? name : "";
    e->properties = properties;
    e->folder = folder;
    e->client = client;
    post(e);
}

void CDeviceAutomaton::createFolder(const char* name, const PCC::FolderPtr& parent,
                                    SDDI::ILogicDeviceClientCB* client) {
    auto* e = new evSDDCreateFolder;
    e->name = name != nullptr ? name : "";
    e->parent = parent;
    e->client = client;
    post(e);
}

void CDeviceAutomaton::deleteEntry(const char* name, const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) {
    auto* e = new evSDDdeleteEntry;
    e->name = name != nullptr ? name : "";
    e->folder = folder;
    e->client = client;
    post(e);
}

void CDeviceAutomaton::deleteFolder(const char* name, const PCC::FolderPtr& parent,
                                    SDDI::ILogicDeviceClientCB* client) {
    auto* e = new evSDDdeleteFolder;
    e->name = name != nullptr ? name : "";
    e->parent = parent;
    e->client = client;
    post(e);
}

void CDeviceAutomaton::makeUniqueName(const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) {
    auto* e = new evSDDMakeUniqueName;
    e->folder = folder;
    e->client = client;
    post(e);
}

void CDeviceAutomaton::openCatalog(SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    auto* e = new evSDDOpenCatalog;
    e->client = client;
    post(e);
}

void CDeviceAutomaton::openCatalogPF(PARI::IParameterSet* properties, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(properties != nullptr && client != nullptr);
    auto* e = new evSDDOpenCatalogPF;
    e->properties = properties;
    e->client = client;
    post(e);
}

void CDeviceAutomaton::openReader(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(!entry.isNull() && client != nullptr);
    auto* e = new evSDDOpenReader;
    e->entry = entry;
    e->client = client;
    post(e);
}

void CDeviceAutomaton::openWriter(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(!entry.isNull() && client != nullptr);
    auto* e = new evSDDOpenWriter;
    e->entry = entry;
    e->client = client;
    post(e);
}

void CDeviceAutomaton::registerObserver(SDDI::ILogicDeviceClientCB* observer) {
    auto* e = new evSDDregisterObserver;
    e->observer = observer;
    e->add = true;
    post(e);
}

void CDeviceAutomaton::unregisterObserver(SDDI::ILogicDeviceClientCB* observer) {
    auto* e = new evSDDregisterObserver;
    e->observer = observer;
    e->add = false;
    post(e);
}

// ---- forwarding while active ---------------------------------------------------

void CDeviceAutomaton::forward(evSDDCreateFolder& e) {
    provider_->createFolder(e.name.c_str(), e.parent, e.client);
    notifyObservers(e.parent);
}

void CDeviceAutomaton::forward(evSDDCreateEntry& e) {
    provider_->createEntry(e.name.c_str(), e.properties, e.folder, e.client);
    notifyObservers(e.folder);
}

void CDeviceAutomaton::forward(evSDDdeleteEntry& e) {
    provider_->deleteEntry(e.name.c_str(), e.folder, e.client);
    notifyObservers(e.folder);
}

void CDeviceAutomaton::forward(evSDDdeleteFolder& e) {
    provider_->deleteFolder(e.name.c_str(), e.parent, e.client);
    notifyObservers(e.parent);
}

void CDeviceAutomaton::forward(evSDDChangeCatalogEntry& e) {
    if (e.entry.isNull()) return;
    PCC::CCatalogFolder* parent = e.entry->getParentFolder();
    TQX_CHECK(parent != nullptr);
    PCC::FolderPtr folder(parent);
    CDeferredClient deferred(e.client);
    {
        BTI::CMutexLock lock(parent->getChildNodeFactory()->getMutex());
        provider_->changeCatalogEntry(e.entry, e.properties, e.deleteData, e.client != nullptr ? &deferred : nullptr);
    }
    deferred.replay();
    notifyObservers(folder);
}

void CDeviceAutomaton::forward(evSDDChangeCatalogFolder& e) {
    if (e.folder.isNull()) return;
    PCC::CCatalogFolder* parent = e.folder->getParentFolder();
    TQX_CHECK(parent != nullptr);
    PCC::FolderPtr folder(parent);
    CDeferredClient deferred(e.client);
    {
        BTI::CMutexLock lock(parent->getChildNodeFactory()->getMutex());
        provider_->changeCatalogFolder(e.folder, e.properties, e.client != nullptr ? &deferred : nullptr);
    }
    deferred.replay();
    notifyObservers(folder);
}

void CDeviceAutomaton::forward(evSDDMakeUniqueName& e) { provider_->makeUniqueName(e.folder, e.client); }

void CDeviceAutomaton::forward(evSDDOpenCatalog& e) { provider_->openCatalog(e.client); }

void CDeviceAutomaton::forward(evSDDOpenCatalogPF& e) { provider_->openCatalogPF(e.properties, e.client); }

void CDeviceAutomaton::forward(evSDDOpenReader& e) { provider_->openReader(e.entry, e.client); }

void CDeviceAutomaton::forward(evSDDOpenWriter& e) { provider_->openWriter(e.entry, e.client); }

}  // namespace SDD
