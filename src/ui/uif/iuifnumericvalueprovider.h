#pragma once
// A number that a widget prints as its caption when its model has no caption text.
#include "uif/iuifreferencecounted.h"

namespace UIF {

class IUIFNumericValueProvider : public IUIFReferenceCounted {
public:
    virtual float value() = 0;
};

}  // namespace UIF
