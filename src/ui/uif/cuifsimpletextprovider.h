#pragma once
// One literal text, copied and owned, or referred to.
#include "uif/iuiftextprovider.h"

namespace UIF {

class CUIFSimpleTextProvider : public IUIFTextProvider {
public:
    CUIFSimpleTextProvider(const char* text, bool copy);
    ~CUIFSimpleTextProvider() override;

    const char* text() override { return text_; }

private:
    const char* text_ = nullptr;
    bool owned_ = false;
};

}  // namespace UIF
