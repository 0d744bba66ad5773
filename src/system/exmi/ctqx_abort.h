#pragma once
#include <cstdint>
#include <string>

#include "exmi/iexception.h"

namespace EXMI {

class CTQX_Abort : public IException {
public:
    CTQX_Abort(int32_t code, const char* subject);
    CTQX_Abort(int32_t code, const char* subject, const char* text);
    int32_t getCode() const { return code_; }
    const char* getSubject() const { return subject_.c_str(); }
    void accept(IExceptionHandler* handler) override;

private:
    int32_t code_;
    std::string subject_;
};

}  // namespace EXMI
