#pragma once
#include <cstdint>
#include <string>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgUIMessageBox : public CMsg {
public:
    static constexpr int32_t TYPE = 36;

    // Kind 0; the box id comes from a process-wide counter (the first box is 1).
    CMsgUIMessageBox(const char* text, const char* textKey);
    // The box id comes from a counter of its own and is handed back in boxId.
    CMsgUIMessageBox(int32_t kind, const char* text, int32_t& boxId, const char* textKey);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;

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
