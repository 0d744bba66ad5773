#pragma once
// A named float value for the monitor (type code 6).
#include "tcsi/cobservablevalue.h"

namespace TCSI {

class CObservableFloat : public CObservableValue<float, 6> {
public:
    using CObservableValue::CObservableValue;
};

}  // namespace TCSI
