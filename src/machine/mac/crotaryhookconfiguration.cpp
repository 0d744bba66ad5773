#include "mac/crotaryhookconfiguration.h"

#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "seri/isercontext.h"

namespace MAC {

void CRotaryHookConfiguration::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "RotaryHookSelect", rotaryHookSelect_);
}

void CRotaryHookConfiguration::loadAndApply() {
    loadAndApply(PLAI::IPersistenceMGR::getInstance(), IOPI::IIOPointMGR::getInstance());
}

void CRotaryHookConfiguration::loadAndApply(PLAI::IPersistenceMGR* persistence, IOPI::IIOPointMGR* points) {
    CRotaryHookConfiguration configuration;
    if (persistence != nullptr && !persistence->loadObject(configuration)) {
        // A partly read object keeps nothing of it.
        configuration.setRotaryHookSelect(false);
    }
    if (points == nullptr || !points->existsIOPoint(kOutputName)) return;
    IOPI::IDigitalOutput* output = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint(kOutputName));
    if (output == nullptr) return;
    output->stop();
    output->start();
    output->setValue(configuration.getRotaryHookSelect() ? 1u : 0u);
    output->initialize();
}

}  // namespace MAC
