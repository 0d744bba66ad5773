#include "uimsg/uimsgregistration.h"

#include "uimsg/ccmduicinput.h"
#include "uimsg/ccmduicmessagebox.h"
#include "uimsg/cmsguicinput.h"
#include "uimsg/cmsguicmessageboxclose.h"
#include "uimsg/cmsguicmessageboxresult.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace UICI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgUICMessageBoxClose, CMsgUICMessageBoxResult, CMsgUICMessageBoxShow,
                                 CMsgUICInput>();
    CCmdUICMessageBox::registerCreator();
    CCmdUICInput::registerCreator();
}

}  // namespace UICI
