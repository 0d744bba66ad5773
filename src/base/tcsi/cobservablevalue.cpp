/*
 * Implements the named values once for all value types: construction registers, destruction
 * unregisters, and writeTo streams the current value.
 */
#include "tcsi/cobservablevalue.h"

#include "bti/itypedwriter.h"
#include "tcsi/cobservablesadmin.h"
#include "tcsi/ctracesource.h"

namespace TCSI {

template <typename T, uint8_t TypeCode>
CObservableValue<T, TypeCode>::CObservableValue(const char* name, const CTraceSource& source, T value)
    : id_(source.getId()), name_(name != nullptr ? name : ""), value_(value) {
    CObservablesAdmin::instance()->registerValue(this);
}

template <typename T, uint8_t TypeCode>
CObservableValue<T, TypeCode>::~CObservableValue() {
    if (CObservablesAdmin* admin = CObservablesAdmin::getExisting()) admin->unregisterValue(this);
}

template <typename T, uint8_t TypeCode>
void CObservableValue<T, TypeCode>::writeTo(BTI::ITypedWriter& writer) {
    writer << id_ << name_ << kTypeCode << getValue();
}

// The header declares these three as extern templates, so their code is made here. A further value
// type needs a line in both places.
template class CObservableValue<bool, 0>;
template class CObservableValue<float, 6>;
template class CObservableValue<int32_t, 7>;

}  // namespace TCSI
