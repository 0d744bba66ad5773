#pragma once
// The audio output device's test-sound events.
#include <cstdint>

#include "framework/omtypedevent.h"

namespace UICUtil {

enum : int16_t { evUICUtilTestSoundOn_id = 13028, evUICUtilTestSoundOff_id = 13029 };

class evUICUtilTestSoundOn : public OMTypedEvent<evUICUtilTestSoundOn, evUICUtilTestSoundOn_id> {};
class evUICUtilTestSoundOff : public OMTypedEvent<evUICUtilTestSoundOff, evUICUtilTestSoundOff_id> {};

}  // namespace UICUtil
