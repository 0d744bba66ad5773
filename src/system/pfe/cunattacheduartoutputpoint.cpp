#include "pfe/cunattacheduartoutputpoint.h"

namespace PFE {

CUnattachedUartOutputPoint::CUnattachedUartOutputPoint() {
    attachStreamWriter(this);
    attachStreamReader(this);
}

void CUnattachedUartOutputPoint::onWritten(int32_t count) {
    std::string bytes(static_cast<size_t>(count > 0 ? count : 0), '\0');
    bytes.resize(static_cast<size_t>(take(bytes.data(), count)));
    std::lock_guard<std::mutex> guard(peerLock_);
    if (peer_ != nullptr && !bytes.empty()) peer_->onWritten(bytes);
}

void CUnattachedUartOutputPoint::reset() { CUartOutputPoint::CStreamReader::reset(); }

void CUnattachedUartOutputPoint::setPeer(IPeer* peer) {
    std::lock_guard<std::mutex> guard(peerLock_);
    peer_ = peer;
}

}  // namespace PFE
