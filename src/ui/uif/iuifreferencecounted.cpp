#include "uif/iuifreferencecounted.h"

#include "fatal/assertionfailed.h"

namespace UIF {

namespace {
constexpr const char* kCountSource = "iuifreferencecounted";
}

IUIFReferenceCounted::~IUIFReferenceCounted() { TQX_CHECK_AS(count_ == 0, kCountSource); }

void IUIFReferenceCounted::retain() { ++count_; }

void IUIFReferenceCounted::release() {
    TQX_CHECK_AS(count_ > 0, kCountSource);
    if (--count_ == 0) destroyIfUnreferenced();
}

void IUIFReferenceCounted::destroyIfUnreferenced() {
    TQX_CHECK_AS(count_ == 0, kCountSource);
    delete this;
}

}  // namespace UIF
