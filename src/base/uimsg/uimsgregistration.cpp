#include "uimsg/uimsgregistration.h"

#include "uimsg/cmsguicmessageboxclose.h"
#include "uimsg/cmsguicmessageboxresult.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace UICI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgUICMessageBoxClose, CMsgUICMessageBoxResult, CMsgUICMessageBoxShow>();
}

}  // namespace UICI
