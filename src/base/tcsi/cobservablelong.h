#pragma once
// A named signed 32-bit value for the monitor (type code 7).
#include "tcsi/cobservablevalue.h"

namespace TCSI {

class CObservableLong : public CObservableValue<int32_t, 7> {
public:
    using CObservableValue::CObservableValue;
};

}  // namespace TCSI
