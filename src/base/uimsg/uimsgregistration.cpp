#include "uimsg/uimsgregistration.h"

#include "uimsg/cmsguicmessageboxclose.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace UICI {

void registerCreators() { MSGI::registerMessageClasses<CMsgUICMessageBoxClose, CMsgUICMessageBoxShow>(); }

}  // namespace UICI
