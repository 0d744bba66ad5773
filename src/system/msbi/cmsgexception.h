#pragma once
#include <cstdint>
#include <string>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgException : public TMsg<CMsgException, 1, "MsgException", &IMsgHandler::onMsgException> {
public:
    CMsgException(int32_t severity, int32_t exceptionType, const char* text)
        : exceptionType_(exceptionType), text_(text != nullptr ? text : ""), severity_(severity) {}

    int32_t getExceptionType() const { return exceptionType_; }
    const std::string& getText() const { return text_; }
    int32_t getSeverity() const { return severity_; }

private:
    int32_t exceptionType_ = 0;
    std::string text_;
    int32_t severity_ = 0;
};

}  // namespace MSBI
