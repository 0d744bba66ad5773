#include "emmcmd/ceepromparameter.h"

#include "seri/attributes.h"

namespace EMMCmd {

void CEepromParameter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Id", id_);
    SERI::addAttribute(context, "Type", type_);
    SERI::addAttribute(context, "DataLength", dataLength_);
}

}  // namespace EMMCmd
