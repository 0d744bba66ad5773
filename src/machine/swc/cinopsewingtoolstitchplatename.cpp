/*
 * Reacts to the change alone; the plate name in the parameter is not read here.
 */
#include "swc/cinopsewingtoolstitchplatename.h"

namespace SWC {

CInOpSewingToolStitchPlateName::CInOpSewingToolStitchPlateName(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpSewingToolStitchPlateName::onParamChanged(const ConstParameterPtr&) { updatePresserFootRecommendation(); }

}  // namespace SWC
