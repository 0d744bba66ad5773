#include "umsi/cmsgumsdrivestate.h"

namespace UMSI {

void CMsgUMSDriveState::describeAttributes(SERI::ISerContext& context) { MSGI::addAttribute(context, "State", state_); }

}  // namespace UMSI
