#pragma once
// A parameter announced to the UI as its owner does, and a screen let settle after it as the UI
// host does after each message.
#include <cstdint>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/threadrunner.h"
#include "support/uikit.h"
#include "uif/cuifwidget.h"

namespace testsupport {

// The parameter with its value alone, or with its range and default (the value then its
// temporary one).
inline MMU::CRcPtrConst<PARI::CParameter> announcedParameter(uint16_t id, PARI::CVariant* value,
                                                             PARI::CVariant* minimum = nullptr,
                                                             PARI::CVariant* maximum = nullptr,
                                                             PARI::CVariant* standard = nullptr) {
    auto* parameter = new PARI::CParameter(id, standard != nullptr ? standard : value, minimum, maximum);
    if (standard != nullptr) parameter->setTempValue(value);
    return MMU::CRcPtrConst<PARI::CParameter>(parameter);
}

// Sends the change on the calling thread (senders belong to a thread: in screen tests the UI's).
inline void publishParameter(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter);
}

inline void publishParameter(uint16_t id, PARI::CVariant* value, PARI::CVariant* minimum = nullptr,
                             PARI::CVariant* maximum = nullptr, PARI::CVariant* standard = nullptr) {
    publishParameter(announcedParameter(id, value, minimum, maximum, standard));
}

// Publishes on the UI thread and lets every thread finish; then, on the UI thread, the kit
// settles, the widgets' invalid area is drawn and the kit settles again, and every thread
// finishes once more.
inline void publishAndSettle(msgitest::Threads& threads, OMThread* ui, UiKit& kit,
                             const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    threads.runOn(ui, [&] { publishParameter(parameter); });
    threads.drain();
    threads.runOn(ui, [&] {
        kit.settle();
        UIF::CUIFWidget::flushInvalidArea();
        kit.settle();
    });
    threads.drain();
}

}  // namespace testsupport
