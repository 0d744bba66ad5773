#pragma once
#include <cstdint>

#include "exmi/iexception.h"

namespace EXMI {

class CSWC_UnsuportedFunction : public IException {
public:
    CSWC_UnsuportedFunction(const char* text, int32_t severity);
    void accept(IExceptionHandler* handler) override;
};

}  // namespace EXMI
