#include "uici/uiciregistration.h"

#include "uici/cmsguicmessageboxclose.h"
#include "uici/cmsguicmessageboxshow.h"

namespace UICI {

void registerCreators() { MSGI::registerMessageClasses<CMsgUICMessageBoxClose, CMsgUICMessageBoxShow>(); }

}  // namespace UICI
