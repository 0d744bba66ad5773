#include "kwli/ckwlpackage.h"

#include <algorithm>

#include "ossi/iosservicemgr.h"

namespace KWLI {

bool CKWLPackage::isValid() const {
    return data_.size() >= static_cast<size_t>(kSmallHeaderSize) && byteAt(0) == kStartByte && byteAt(1) < 0x40;
}

int32_t CKWLPackage::getProtocolId() const { return isValid() ? (byteAt(1) & 0x1F) : -1; }

int32_t CKWLPackage::getLength() const { return isValid() ? byteAt(2) * 128 + byteAt(3) : -1; }

bool CKWLPackage::hasSmallHeader() const { return isValid() && (byteAt(1) & 0x60) == 0; }

int32_t CKWLPackage::getSource() const {
    if (!isValid() || data_.size() <= 7) return -1;
    return byteAt(4) * 128 + byteAt(5);
}

int32_t CKWLPackage::getDestination() const {
    if (!isValid() || data_.size() <= 7) return -1;
    return byteAt(6) * 128 + byteAt(7);
}

int32_t CKWLPackage::getPayloadCount() const {
    if (!isValid()) return 0;
    const int32_t held = static_cast<int32_t>(data_.size()) - headerSize();
    return std::clamp(held, 0, getLength());
}

uint8_t CKWLPackage::getPayloadByte(int32_t i) const {
    if (i < 0 || i >= getPayloadCount()) return 0;
    return byteAt(static_cast<size_t>(headerSize() + i));
}

void CKWLPackage::addRef() { OSSI::IOSServiceMGR::incrementCount16(count_); }

void CKWLPackage::release() {
    if (OSSI::IOSServiceMGR::decrementCount16(count_) == 0) delete this;
}

}  // namespace KWLI
