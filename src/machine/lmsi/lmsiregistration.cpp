/*
 * Registers both message classes in one call; a further message class has to be added to the same
 * list.
 */
#include "lmsi/lmsiregistration.h"

#include "lmsi/cmsglmsactivate.h"
#include "lmsi/cmsglmsvaluechanged.h"

namespace LMSI {

void registerCreators() { MSGI::registerMessageClasses<CMsgLMSActivate, CMsgLMSValueChanged>(); }

}  // namespace LMSI
