#pragma once
#include <cstdint>

#include "exmi/iexception.h"

namespace EXMI {

class CTQX_OutOfMemory : public IException {
public:
    CTQX_OutOfMemory();
    void accept(IExceptionHandler* handler) override;
};

}  // namespace EXMI
