#include "iop/cstandardiopointloader.h"

#include <atomic>

#include "fatal/assertionfailed.h"

namespace IOP {

namespace {

std::atomic<CStandardIOPointLoader*> gInstance{nullptr};

}  // namespace

void CStandardIOPointLoader::createInstance() {
    TQX_CHECK(gInstance.load() == nullptr);
    gInstance.store(new CStandardIOPointLoader());
}

void CStandardIOPointLoader::deleteInstance() {
    CStandardIOPointLoader* loader = gInstance.exchange(nullptr);
    TQX_CHECK(loader != nullptr);
    delete loader;
}

CStandardIOPointLoader* CStandardIOPointLoader::getInstance() { return gInstance.load(); }

}  // namespace IOP
