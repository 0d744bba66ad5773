#pragma once
#include <cstdint>

#include "exmi/iexception.h"

namespace EXMI {

class CTQX_LowMemory : public IException {
public:
    CTQX_LowMemory();
    void accept(IExceptionHandler* handler) override;
};

}  // namespace EXMI
