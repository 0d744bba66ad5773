#pragma once
#include <cstdint>
#include <string>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgSystemInitialized : public CMsg {
public:
    static constexpr int32_t TYPE = 12;

    explicit CMsgSystemInitialized(const char* text);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;

    const std::string& getText() const { return text_; }

private:
    std::string text_;
};

}  // namespace MSBI
