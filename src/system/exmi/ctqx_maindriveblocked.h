#pragma once
#include <cstdint>

#include "exmi/iexception.h"

namespace EXMI {

class CTQX_MainDriveBlocked : public IException {
public:
    explicit CTQX_MainDriveBlocked(const char* text);
    void accept(IExceptionHandler* handler) override;
};

}  // namespace EXMI
