/*
 * Lists a signed 32-bit value in the registry from construction to destruction and streams it as
 * id, name, type code and value.
 */
#include "tcsi/cobservablelong.h"

#include "bti/itypedwriter.h"
#include "tcsi/cobservablesadmin.h"
#include "tcsi/ctracesource.h"

namespace TCSI {

CObservableLong::CObservableLong(const char* name, const CTraceSource& source, int32_t value)
    : id_(source.getId()), name_(name != nullptr ? name : ""), value_(value)
{
    CObservablesAdmin::instance()->registerValue(this);
}

CObservableLong::~CObservableLong()
{
    if (CObservablesAdmin* admin = CObservablesAdmin::getExisting()) admin->unregisterValue(this);
}

// The field order is the record's layout, so a reader has to take the fields in the same order.
void CObservableLong::writeTo(BTI::ITypedWriter& writer)
{
    writer << id_ << name_ << kTypeCode << getValue();
}

}  // namespace TCSI
