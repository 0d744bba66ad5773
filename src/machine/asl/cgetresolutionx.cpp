#include "asl/cgetresolutionx.h"

#include <cstdint>
#include <cstring>

#include "asl/cdqpversions.h"
#include "asl/idqpfootcb.h"

namespace ASL {

void CGetResolutionX::report() {
    const uint32_t raw = static_cast<uint32_t>(at(1)) << 24 | static_cast<uint32_t>(at(2)) << 16 |
                         static_cast<uint32_t>(at(3)) << 8 | at(4);
    float resolution = 0.0f;
    std::memcpy(&resolution, &raw, sizeof resolution);
    versions_->setResolutionX(resolution);
    callback_->onResolutionIs(resolution);
}

}  // namespace ASL
