#pragma once
// The text and layout of a lettering design.
#include <string>

namespace UEPI {

class ILetteringData {
public:
    virtual ~ILetteringData() = default;
    virtual std::string getText() = 0;
    virtual void setArcLayout(int mode, float curvature) = 0;
    virtual void setCharacterSpacing(int spacing) = 0;
    virtual void setText(const std::string& text) = 0;
};

}  // namespace UEPI
