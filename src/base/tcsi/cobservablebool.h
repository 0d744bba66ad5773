#pragma once
// A named boolean value for the monitor (type code 0).
#include "tcsi/cobservablevalue.h"

namespace TCSI {

class CObservableBool : public CObservableValue<bool, 0> {
public:
    using CObservableValue::CObservableValue;
};

}  // namespace TCSI
