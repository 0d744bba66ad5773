#pragma once
// The touch calibration's events.
#include <cstdint>

#include "framework/omtypedevent.h"

namespace UICKelto2 {

enum : int16_t {
    evUICTerminate_id = 5401,
    evUICPerformAction_id = 5402,
    evUICCalibratePointDone_id = 5403,
    evUICCalibratePointFailed_id = 5404,
    evUICCalibrateDone_id = 5405,
    evUICCalibrateFailed_id = 5406,
};

class evUICTerminate : public OMTypedEvent<evUICTerminate, evUICTerminate_id> {};
class evUICPerformAction : public OMTypedEvent<evUICPerformAction, evUICPerformAction_id> {};
class evUICCalibratePointDone : public OMTypedEvent<evUICCalibratePointDone, evUICCalibratePointDone_id> {};
class evUICCalibratePointFailed : public OMTypedEvent<evUICCalibratePointFailed, evUICCalibratePointFailed_id> {};
class evUICCalibrateDone : public OMTypedEvent<evUICCalibrateDone, evUICCalibrateDone_id> {};
class evUICCalibrateFailed : public OMTypedEvent<evUICCalibrateFailed, evUICCalibrateFailed_id> {};

}  // namespace UICKelto2
