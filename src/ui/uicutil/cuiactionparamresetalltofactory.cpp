#include "uicutil/cuiactionparamresetalltofactory.h"

#include "msbi/cmsgsewresetstitchsettings.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cparameter.h"

namespace UICUtil {

void CUIActionParamResetAllToFactory::performWithValue(float) {
    send(scope_);
    if (scope_ != 8 && scope_ != 12) return;
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus == nullptr) return;
    auto* message = new MSBI::CMsgSewResetStitchSettings(PARI::CParameter::TEMP, 1);
    bus->sendMsg(message);
}

}  // namespace UICUtil
