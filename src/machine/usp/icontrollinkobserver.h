#pragma once
// Told by a control link when the sewing side changed its parameter.
#include <cstdint>

namespace USP {

class IControlLinkObserver {
public:
    virtual ~IControlLinkObserver() = default;
    virtual void notifyControlLinkChanged(int32_t parameterId) = 0;
};

}  // namespace USP
