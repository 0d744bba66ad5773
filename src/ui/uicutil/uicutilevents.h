#pragma once
// The events of the toolbox's statecharts.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace UICUtil {

enum : int16_t {
    evUICUtilMIEValueChanged_id = 13012,
};

// A turn of a knob: its ticks. The pool is shared by every knob.
class evUICUtilMIEValueChanged
    : public OMTypedEvent<evUICUtilMIEValueChanged, evUICUtilMIEValueChanged_id, MMU::CEventPool<30>> {
public:
    static constexpr const char* kPoolName = "evUICUtilMIEValueChanged";
    explicit evUICUtilMIEValueChanged(int32_t delta) : delta(delta) {}
    // Blocks taken: events waiting or being handled.
    static uint32_t inUse() { return MMU::CEventPool<30>::pool<evUICUtilMIEValueChanged>().getUsedCount(); }
    int32_t delta;
};

}  // namespace UICUtil
