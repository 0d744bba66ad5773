#include "exmi/cmsgexmthrowexception.h"

#include "exmi/ctqx_info.h"
#include "exmi/iexmmgr.h"

namespace EXMI {

void CMsgEXMThrowException::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "ID", id_);
    MSGI::addAttribute(context, "Severity", severity_);
    MSGI::addAttribute(context, "Info", info_);
}

MSGI::Admission CMsgEXMThrowException::admit() {
    if (IExmMGR* manager = IExmMGR::instance()) manager->throwException(new CTQX_Info(id_, severity_, info_.c_str()));
    return MSGI::Admission::Deliver;
}

}  // namespace EXMI
