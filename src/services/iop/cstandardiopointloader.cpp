/*
 * Holds the single loader in an atomic pointer; getInstance() answers null before creation and
 * after deletion.
 */
#include "iop/cstandardiopointloader.h"

#include <atomic>

#include "tcsi/assertionfailed.h"

namespace IOP {

namespace {

constexpr const char* kFile = "iop\\defaultconfig\\cstandardiopointloader";

std::atomic<CStandardIOPointLoader*> gInstance{nullptr};

}  // namespace

void CStandardIOPointLoader::createInstance() {
    // Check and store are separate steps, so creation must not run on two threads at once.
    TQX_CHECK(gInstance.load() == nullptr, kFile);
    gInstance.store(new CStandardIOPointLoader());
}

void CStandardIOPointLoader::deleteInstance() {
    // Taken out before it is deleted, so getInstance() no longer hands it out.
    CStandardIOPointLoader* loader = gInstance.exchange(nullptr);
    TQX_CHECK(loader != nullptr, kFile);
    delete loader;
}

CStandardIOPointLoader* CStandardIOPointLoader::getInstance() { return gInstance.load(); }

}  // namespace IOP
