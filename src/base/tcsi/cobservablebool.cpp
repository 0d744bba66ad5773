/*
 * Puts a boolean into the registry's value list on construction and takes it out on destruction;
 * when written, it streams id, name, type code and value.
 */
#include "tcsi/cobservablebool.h"

#include "bti/itypedwriter.h"
#include "tcsi/cobservablesadmin.h"
#include "tcsi/ctracesource.h"

namespace TCSI {

CObservableBool::CObservableBool(const char* name, const CTraceSource& source, bool value)
    : id_(source.getId()), name_(name != nullptr ? name : ""), value_(value)
{
    CObservablesAdmin::instance()->registerValue(this);
}

CObservableBool::~CObservableBool()
{
    // getExisting makes no new registry, so a value that outlives the registry just skips this
    // step.
    if (CObservablesAdmin* admin = CObservablesAdmin::getExisting()) admin->unregisterValue(this);
}

void CObservableBool::writeTo(BTI::ITypedWriter& writer)
{
    writer << id_ << name_ << kTypeCode << getValue();
}

}  // namespace TCSI
