/*
 * Uses the change only as a signal; the name in the parameter is not read here.
 */
#include "swc/cinopsewingtoolneedlename.h"

namespace SWC {

CInOpSewingToolNeedleName::CInOpSewingToolNeedleName(ISewingController* controller) : CInOperation(controller) {}

void CInOpSewingToolNeedleName::onParamChanged(const ConstParameterPtr&) { updatePresserFootRecommendation(); }

}  // namespace SWC
