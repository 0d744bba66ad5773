/*
 * Hands out proxies on ZIP containers that are cached by path and shared by the process. A call
 * goes from the proxy to its container under the handler's lock, and a reader keeps that lock for
 * as long as it lives, so other threads wait until it is deleted. Releasing a path closes its
 * container but leaves it in the map, because proxies refer to it by plain reference. The
 * containers are destroyed with the handler, so a proxy must not be used after that.
 */
#include "pla/czipfilehandler.h"

#include <atomic>
#include <mutex>

#include "pla/czipfilecontainer.h"
#include "pla/cxmlfilenodefactory.h"
#include "pla/platrace.h"
#include "fatal/assertionfailed.h"

namespace PLA {

namespace {
std::atomic<CZIPFileHandler*> g_handler{nullptr};
}  // namespace

using ContainerProxy = CZIPFileHandler::CZIPFileContainerProxy;
using ReaderProxy = CZIPFileHandler::CZIPFileContainerProxy::CZIPFileReaderProxy;

ReaderProxy::CZIPFileReaderProxy(CZIPFileHandler& handler, const MMU::CGenericRcPtr<FSAI::IReader>& reader)
    : handler_(handler), reader_(reader) {
    // The lock belongs to a thread, so the thread that creates the reader also has to delete it.
    handler_.lock();
}

ReaderProxy::~CZIPFileReaderProxy() {
    // The inner reader is let go while the lock is still held, so that its destruction cannot
    // overlap with another thread's use of the container.
    reader_ = nullptr;
    handler_.unlock();
}

ContainerProxy::CZIPFileContainerProxy(CZIPFileHandler& handler, CZIPFileContainer& container)
    : handler_(handler), container_(container) {}

ContainerProxy::~CZIPFileContainerProxy() = default;

void ContainerProxy::close() {
    std::lock_guard<CZIPFileHandler> guard(handler_);
    container_.close();
}

int32_t ContainerProxy::getFileSize(const char* member) {
    std::lock_guard<CZIPFileHandler> guard(handler_);
    return container_.getFileSize(member);
}

bool ContainerProxy::getChecksum(const char* member, uint32_t& crc) {
    std::lock_guard<CZIPFileHandler> guard(handler_);
    return container_.getChecksum(member, crc);
}

FSAI::FileEnumeratorPtr ContainerProxy::enumerate(const std::string& pattern) {
    std::lock_guard<CZIPFileHandler> guard(handler_);
    return container_.enumerate(pattern);
}

MMU::CGenericRcPtr<FSAI::IReader> ContainerProxy::openReader(const char* member) {
    std::lock_guard<CZIPFileHandler> guard(handler_);
    MMU::CGenericRcPtr<FSAI::IReader> reader = container_.openReader(member);
    if (reader.isNull()) return {};
    // The proxy locks again while the guard still holds the lock: the depth goes from 1 to 2 and
    // back to 1 on return, so no other thread gets in between.
    return MMU::CGenericRcPtr<FSAI::IReader>(new ReaderProxy(handler_, reader));
}

bool ContainerProxy::open() {
    std::lock_guard<CZIPFileHandler> guard(handler_);
    return container_.open();
}

CZIPFileHandler::CZIPFileHandler() {
    CZIPFileHandler* expected = nullptr;
    // The exchange succeeds only while no handler is published; a second one alive at the same
    // time fails the check.
    TQX_CHECK(g_handler.compare_exchange_strong(expected, this));
    // The kind stays registered for the process; without a handler it opens nothing.
    static const bool registered = [] {
        // Both functions are static and look up the handler at each call, so a handler created
        // later is served by the same registration.
        SERI::IFileContainer::CFactory::getInstance().registerContainerType("zip", &openZipContainer,
                                                                            &releaseZipContainers);
        return true;
    }();
    (void)registered;
}

MMU::CGenericRcPtr<SERI::IFileContainer> CZIPFileHandler::openZipContainer(const char* archivePath) {
    return openContainer(archivePath ? archivePath : "");
}

void CZIPFileHandler::releaseZipContainers(const char* archivePath) {
    // Null becomes the empty path, which closes every container.
    releaseContainer(archivePath ? archivePath : "");
}

CZIPFileHandler::~CZIPFileHandler() {
    // Unpublished first, so that new calls find no handler; taking the lock then waits for readers
    // held by other threads.
    g_handler.store(nullptr);
    std::lock_guard<CZIPFileHandler> guard(*this);
    containers_.clear();
    CXMLFileNodeFactory::forgetMetaParams("");
}

CZIPFileHandler* CZIPFileHandler::getInstance() { return g_handler.load(); }

MMU::CGenericRcPtr<SERI::IFileContainer> CZIPFileHandler::openContainer(const std::string& path) {
    CZIPFileHandler* h = g_handler.load();
    if (!h) return {};
    std::lock_guard<CZIPFileHandler> guard(*h);
    // Paths are compared as written, so two spellings of one archive get two containers.
    auto it = h->containers_.find(path);
    if (it == h->containers_.end()) {
        // Closed archives still count, as their entries stay in the map: after 256 distinct paths
        // the 257th is refused, while a known path still gets a proxy.
        if (h->containers_.size() >= MAX_CONTAINERS) {
            trace(TCSI::TL_ERROR, "CZIPFileHandler: too many archives open, " + path + " refused");
            return {};
        }
        it = h->containers_.emplace(path, std::make_unique<CZIPFileContainer>(path)).first;
    }
    return MMU::CGenericRcPtr<SERI::IFileContainer>(new ContainerProxy(*h, *it->second));
}

void CZIPFileHandler::releaseContainer(const std::string& path) {
    CZIPFileHandler* h = g_handler.load();
    if (!h) return;
    std::lock_guard<CZIPFileHandler> guard(*h);
    CXMLFileNodeFactory::forgetMetaParams(path);
    if (path.empty()) {
        for (auto& [name, container] : h->containers_) container->close();
        return;
    }
    auto it = h->containers_.find(path);
    if (it != h->containers_.end()) it->second->close();
}

}  // namespace PLA
