#include "uici/uiciregistration.h"

#include "uici/cmsguicmessageboxshow.h"

namespace UICI {

void registerCreators() { MSGI::registerMessageClasses<CMsgUICMessageBoxShow>(); }

}  // namespace UICI
