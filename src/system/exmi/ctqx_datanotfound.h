#pragma once
#include <cstdint>

#include "exmi/iexception.h"

namespace EXMI {

class CTQX_DataNotFound : public IException {
public:
    CTQX_DataNotFound(const char* text, int32_t severity, int32_t value);
    int32_t getValue() const { return value_; }
    void accept(IExceptionHandler* handler) override;

private:
    int32_t value_;
};

}  // namespace EXMI
