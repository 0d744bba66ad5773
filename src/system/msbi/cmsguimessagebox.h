#pragma once
#include <cstdint>
#include <string>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgUIMessageBox : public TMsg<CMsgUIMessageBox, 36, "MsgUIMessageBox", &IMsgHandler::onMsgUIMessageBox> {
public:
    // Kind 0; the box id comes from a process-wide counter (the first box is 1).
    CMsgUIMessageBox(const char* text, const char* textKey);
    // The box id comes from a counter of its own and is handed back in boxId.
    CMsgUIMessageBox(int32_t kind, const char* text, int32_t& boxId, const char* textKey);

    int32_t getKind() const { return kind_; }
    int32_t getBoxId() const { return boxId_; }
    const std::string& getText() const { return text_; }
    const std::string& getTextKey() const { return textKey_; }

private:
    int32_t kind_ = 0;
    int32_t boxId_ = 0;
    std::string text_;
    std::string textKey_;
};

}  // namespace MSBI
