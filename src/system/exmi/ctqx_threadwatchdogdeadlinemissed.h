#pragma once
#include <cstdint>

#include "exmi/iexception.h"

namespace EXMI {

class CTQX_ThreadWatchdogDeadlineMissed : public IException {
public:
    CTQX_ThreadWatchdogDeadlineMissed(const char* text, int32_t severity);
    void accept(IExceptionHandler* handler) override;
};

}  // namespace EXMI
