/*
 * Compares a stored name with the kClassName of each mapping and returns a new object of the
 * match, so a further mapping needs its own line in create().
 */
#include "ttang1/ctension2stepperfactory.h"

#include "fatal/assertionfailed.h"
#include "ttang1/ctension2stepper3point.h"
#include "ttang1/ctension2stepperlinearbend.h"
#include "ttang1/ctension2stepperom.h"

namespace TTANG1 {

// Allocated once and never deleted, so it stays usable while other statics are destroyed at exit.
CTension2StepperFactory& CTension2StepperFactory::getInstance() {
    static CTension2StepperFactory* instance = new CTension2StepperFactory();
    return *instance;
}

SERI::IComplexType* CTension2StepperFactory::create(const std::string& className) {
    if (className == CTension2StepperLinearBend::kClassName) return new CTension2StepperLinearBend();
    if (className == CTension2StepperOM::kClassName) return new CTension2StepperOM();
    if (className == CTension2Stepper3Point::kClassName) return new CTension2Stepper3Point();
    TQX_FATAL();
    return nullptr;
}

}  // namespace TTANG1
