#include "pfe/cplatformemulator.h"

#include <strings.h>

#include <memory>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "seri/cxmlenvelement.h"
#include "seri/cxmlenvparser.h"

#include "fatal/assertionfailed.h"
#include "framework/omoseventflag.h"
#include "framework/omosfactory.h"
#include "iopi/iiopointmgr.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/csimiicdevice.h"
#include "pfe/pfeevents.h"
#include "pfe/pfetrace.h"
#include "pla/cclasscatalog.h"
#include "pla/cclassclass.h"
#include "pla/iclassclass.h"
#include "platform/eventflag.h"

namespace PFE {

void CPlatformEmulator::CMsgReceiver::onMsgPFEItemInitialized(const PFEI::CMsgPFEItemInitialized&) {
    emulator_->requestInitialize();
}

CPlatformEmulator::CTicker::CTicker() { startPeriodic(1); }

CPlatformEmulator::CTicker::~CTicker() { stop(); }

void CPlatformEmulator::CTicker::onMsgTimer(const MSGI::CMsgTimer&) { CMsgPFETick::CMsgPFETickSender::send(); }

namespace {

// Waits in the emulator's queue behind everything queued before it, and
// retires the emulator where it is released: on the emulator's thread while
// that dispatches. The flag is shared: the waiter may go as soon as it is set.
class CRetireEvent : public OMEvent {
public:
    CRetireEvent(CPlatformEmulator* emulator, std::shared_ptr<platform::EventFlag> done)
        : emulator_(emulator), done_(std::move(done)) {}
    void release() override {
        CPlatformEmulator* emulator = emulator_;
        std::shared_ptr<platform::EventFlag> done = std::move(done_);
        delete this;
        emulator->retire();
        done->signal();
    }

private:
    CPlatformEmulator* emulator_;
    std::shared_ptr<platform::EventFlag> done_;
};

// A thread that does not reach the event in this time is not waited for.
constexpr int32_t kRetireWaitMs = 5000;

}  // namespace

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
    retire();
    delete loaded_;
}

void CPlatformEmulator::shutdown() {
    OMThread* thread = getThread();
    auto done = std::make_shared<platform::EventFlag>();
    auto* event = new CRetireEvent(this, done);
    if (thread == nullptr || !thread->isRunningOsThread() || !thread->queue(event, nullptr)) {
        delete event;
        retire();
        return;
    }
    done->wait(kRetireWaitMs);
}

void CPlatformEmulator::retire() {
    // Time first, so that no tick reaches a part of the network that is gone.
    // Not under the network lock: a receiver leaving its channel takes the
    // channel's lock, which a synchronous tick holds before the network lock.
    ticker_.reset();
    receiver_.reset();
    namespace_.reset();
}

void CPlatformEmulator::startup() {
    post(new evPFEStartup());
    loaded_->wait(-1);
}

void CPlatformEmulator::initialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(!token.isNull());
    post(new evPFEDoInitialize(std::move(token)));
}

void CPlatformEmulator::initializeNetwork(evPFEDoInitialize& event) {
    TQX_CHECK(namespace_ != nullptr);
    // The items release their copies at once; the event keeps the phase's
    // token until it is released after this dispatch.
    namespace_->initialize(event.token);
}

void CPlatformEmulator::requestInitialize() { post(new evPFEDoInitialize()); }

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

namespace {

constexpr const char* kNamespaceClass = "ExpressionNamespace";
// Catalogue files larger than this are not read here.
constexpr int32_t kMaxCatalogueFileSize = 16 * 1024 * 1024;

// The entry's "ImportFileName" in a catalogue file of the XML environment
// format, read without importing it; false when the file or the entry is missing.
bool findInCatalogueFile(const std::string& path, std::string& importFileName) {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr || !files->exists(path)) return false;
    std::unique_ptr<FSAI::IReader> reader(files->openReader(false, path));
    if (!reader || !reader->isGood() || !reader->seek(0, 2)) return false;
    const int32_t size = reader->tell();
    if (size <= 0 || size > kMaxCatalogueFileSize || !reader->seek(0, 0)) return false;
    std::string text(static_cast<std::size_t>(size), '\0');
    if (reader->read(text.data(), static_cast<uint32_t>(size)) != static_cast<uint32_t>(size)) return false;
    SERI::CXMLENVParser parser;
    SERI::CXMLENVElement* root = parser.parse(text.data(), size);
    if (root == nullptr) return false;
    // Depth-first over the elements: a class entry is an element with the children Name and ImportFileName.
    std::vector<SERI::CXMLENVElement*> pending{root};
    while (!pending.empty()) {
        SERI::CXMLENVElement* element = pending.back();
        pending.pop_back();
        SERI::CXMLENVElement* name = nullptr;
        SERI::CXMLENVElement* import = nullptr;
        for (int32_t i = 0; i < element->getChildCount(); ++i) {
            SERI::CXMLENVElement* child = element->getChild(i);
            if (child == nullptr) continue;
            if (child->getName() == "Name") name = child;
            if (child->getName() == "ImportFileName") import = child;
            pending.push_back(child);
        }
        if (name != nullptr && import != nullptr && strcasecmp(name->getText().c_str(), kNamespaceClass) == 0) {
            importFileName = import->getText();
            return true;
        }
    }
    return false;
}

}  // namespace

bool CPlatformEmulator::readCatalogue(std::string& importFileName) {
    // The catalogue is the persistence subsystem's to import: while its import
    // file waits in the working folder it is only read here; then the stored
    // catalogue; last the factory data it is rebuilt from when it is damaged.
    const std::string importFile = PLA::CClassCatalog::getVersionString() + "_1.xml";
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files != nullptr && files->exists(importFile)) {
        if (findInCatalogueFile(importFile, importFileName)) return true;
    } else {
        PLA::CClassCatalog catalogue;
        if (PLA::IClassClass* entry = catalogue.findClass(kNamespaceClass)) {
            importFileName = entry->getImportFileName();
            return true;
        }
    }
    return findInCatalogueFile(std::string(PLA::CClassClass::FACTORY_FOLDER) + "/" + importFile, importFileName);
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
