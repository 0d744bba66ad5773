/*
 * Keeps a float in the registry's value list for as long as the object lives and streams it as id,
 * name, type code and value.
 */
#include "tcsi/cobservablefloat.h"

#include "bti/itypedwriter.h"
#include "tcsi/cobservablesadmin.h"
#include "tcsi/ctracesource.h"

namespace TCSI {

// A null name becomes an empty string, since std::string cannot be built from null.
CObservableFloat::CObservableFloat(const char* name, const CTraceSource& source, float value)
    : id_(source.getId()), name_(name != nullptr ? name : ""), value_(value)
{
    CObservablesAdmin::instance()->registerValue(this);
}

CObservableFloat::~CObservableFloat()
{
    if (CObservablesAdmin* admin = CObservablesAdmin::getExisting()) admin->unregisterValue(this);
}

void CObservableFloat::writeTo(BTI::ITypedWriter& writer)
{
    writer << id_ << name_ << kTypeCode << getValue();
}

}  // namespace TCSI
