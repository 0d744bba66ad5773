#include "uici/uiciregistration.h"

#include "uici/cmsguicmessageboxclose.h"
#include "uici/cmsguicmessageboxresult.h"
#include "uici/cmsguicmessageboxshow.h"

namespace UICI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgUICMessageBoxClose, CMsgUICMessageBoxResult, CMsgUICMessageBoxShow>();
}

}  // namespace UICI
