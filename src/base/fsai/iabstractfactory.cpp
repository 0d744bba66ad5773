#include "fsai/iabstractfactory.h"

#include <atomic>

#include "fatal/assertionfailed.h"

namespace FSAI {

namespace {
std::atomic<IAbstractFactory*> gInstance{nullptr};
}  // namespace

bool IAbstractFactory::exists(const std::string& path) {
    FileEnumeratorPtr listing = enumerate(path);
    TQX_CHECK(!listing.isNull());
    return listing->isValid();
}

void IAbstractFactory::setInstance(IAbstractFactory* facade) {
    TQX_CHECK(facade != nullptr && gInstance.load() == nullptr);
    gInstance.store(facade);
}

IAbstractFactory* IAbstractFactory::getInstance() { return gInstance.load(); }

void IAbstractFactory::deleteInstance() { delete gInstance.exchange(nullptr); }

void IAbstractFactory::toForwardSlashes(std::string& path) {
    for (char& c : path)
        if (c == '\\') c = '/';
}

}  // namespace FSAI
