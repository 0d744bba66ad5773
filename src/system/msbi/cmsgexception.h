#pragma once
#include <cstdint>
#include <string>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgException : public CMsg {
public:
    static constexpr int32_t TYPE = 1;

    CMsgException(int32_t severity, int32_t exceptionType, const char* text);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;

    int32_t getExceptionType() const { return exceptionType_; }
    const std::string& getText() const { return text_; }
    int32_t getSeverity() const { return severity_; }

private:
    int32_t exceptionType_ = 0;
    std::string text_;
    int32_t severity_ = 0;
};

}  // namespace MSBI
