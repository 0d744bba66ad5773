#pragma once
#include <cstdint>
#include <string>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgSystemInitialized
    : public TMsg<CMsgSystemInitialized, 12, "MsgSystemInitialized", &IMsgHandler::onMsgSystemInitialized> {
public:
    // The welcome text that sets the machine to debug: compared whole and case-sensitive.
    static constexpr const char* kDebugText = "DEBUG";

    explicit CMsgSystemInitialized(const char* text) : text_(text != nullptr ? text : "") {}

    const std::string& getText() const { return text_; }

private:
    std::string text_;
};

}  // namespace MSBI
