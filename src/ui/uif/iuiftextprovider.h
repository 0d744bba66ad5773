#pragma once
// A source of a text to show (zero-terminated, or none).
#include "uif/iuifreferencecounted.h"

namespace UIF {

class IUIFTextProvider : public IUIFReferenceCounted {
public:
    virtual const char* text() = 0;
};

}  // namespace UIF
