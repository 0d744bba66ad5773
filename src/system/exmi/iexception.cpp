#include "exmi/iexception.h"

#include "fatal/assertionfailed.h"

namespace EXMI {

IException::IException(int32_t type, std::string text, int32_t severity)
    : type_(type), text_(std::move(text)), severity_(severity) {}

IException::~IException() { TQX_CHECK(count_.load() == 0); }

void IException::addRef() {
    const uint32_t before = count_.fetch_add(1);
    TQX_CHECK(before != UINT32_MAX);
}

void IException::release() {
    const uint32_t before = count_.fetch_sub(1);
    TQX_CHECK(before != 0);
    if (before == 1) delete this;
}

void IException::checkHandler(const IExceptionHandler* handler) { TQX_CHECK(handler != nullptr); }

}  // namespace EXMI
