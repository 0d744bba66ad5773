#include "pfe/cplatformemulator.h"

#include "fatal/assertionfailed.h"
#include "framework/omoseventflag.h"
#include "framework/omosfactory.h"
#include "iopi/iiopointmgr.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/csimiicdevice.h"
#include "pfe/pfeevents.h"
#include "pfe/pfetrace.h"
#include "pla/cclasscatalog.h"
#include "pla/iclassclass.h"

namespace PFE {

void CPlatformEmulator::CMsgReceiver::onMsgPFEItemInitialized(PFEI::CMsgPFEItemInitialized*) {
    emulator_->requestInitialize();
}

CPlatformEmulator::CTicker::CTicker() { startPeriodic(1); }

void CPlatformEmulator::CTicker::onMsgTimer(MSGI::CMsgTimer*) { CMsgPFETick::CMsgPFETickSender::send(); }

CPlatformEmulator::CPlatformEmulator(OMThread* thread, ImportFileNameSource importFileName)
    : OMReactive(thread), importFileName_(std::move(importFileName)) {
    loaded_ = OMOSFactory::instance()->createEventFlag();
    TQX_CHECK(loaded_ != nullptr);
    if (!importFileName_) importFileName_ = &CPlatformEmulator::readCatalogue;

    using C = CPlatformEmulator;
    auto running = chart_.orState("running");
    auto idle = chart_.leaf("idle", running);
    auto initialized = chart_.leaf("initialized", running).entry(&C::startTicker).exit(&C::stopTicker);

    chart_.on<evPFEDoInitialize>(idle).guard([](C&, evPFEDoInitialize& e) { return e.token.isNull(); }).to(initialized);
    chart_.on<evPFEStartup>(running).action(&C::load);
    chart_.on<evPFEDoInitialize>(running)
        .guard([](C&, evPFEDoInitialize& e) { return !e.token.isNull(); })
        .action(&C::initializeNetwork);
    setRootState(chart_.getRoot());
}

CPlatformEmulator::~CPlatformEmulator() {
    setRootState(nullptr);
    ticker_.reset();
    receiver_.reset();
    delete loaded_;
}

void CPlatformEmulator::startup() {
    TQX_CHECK(send(new evPFEStartup()));
    loaded_->wait(-1);
}

void CPlatformEmulator::initialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(!token.isNull());
    TQX_CHECK(send(new evPFEDoInitialize(std::move(token))));
}

void CPlatformEmulator::initializeNetwork(evPFEDoInitialize& event) {
    TQX_CHECK(namespace_ != nullptr);
    // The items release their copies at once; the event keeps the phase's
    // token until it is released after this dispatch.
    namespace_->initialize(event.token);
}

void CPlatformEmulator::requestInitialize() { TQX_CHECK(send(new evPFEDoInitialize())); }

void CPlatformEmulator::startTicker() {
    if (!ticker_) ticker_ = std::make_unique<CTicker>();
}

void CPlatformEmulator::stopTicker() { ticker_.reset(); }

void CPlatformEmulator::splitImportFileName(const std::string& importFileName, std::string& directory,
                                            std::string& file) {
    const std::size_t slash = importFileName.rfind('\\');
    if (slash == std::string::npos) {
        directory = "V:\\" + importFileName;
        file = importFileName + "1.xml";
    } else {
        directory = "V:\\" + importFileName.substr(0, slash);
        file = importFileName.substr(slash + 1) + "1.xml";
    }
}

bool CPlatformEmulator::readCatalogue(std::string& importFileName) {
    PLA::CClassCatalog catalogue;
    PLA::IClassClass* entry = catalogue.findClass("ExpressionNamespace");
    if (entry == nullptr) return false;
    importFileName = entry->getImportFileName();
    return true;
}

void CPlatformEmulator::load() {
    receiver_ = std::make_unique<CMsgReceiver>(this);
    TQX_CHECK(namespace_ == nullptr);
    namespace_ = std::make_unique<CExpressionNamespace>();
    std::string importFileName;
    if (!importFileName_(importFileName)) {
        pfeTrace(TCSI::TL_FATAL_ERROR,
                 "the class catalogue has no entry ExpressionNamespace: the emulated machine cannot be loaded");
        TQX_FATAL();
    }
    std::string directory, file;
    splitImportFileName(importFileName, directory, file);
    namespace_->load(file, directory);
    namespace_->resolve();
    TQX_CHECK(device_ == nullptr);
    device_ = std::make_unique<CSimIIcDevice>();
    if (IOPI::IIOPointMGR* manager = IOPI::IIOPointMGR::getInstance()) {
        manager->registerIOPoint(CSimIIcDevice::kPointId, device_.get());
    }
    loaded_->signal();
}

}  // namespace PFE
