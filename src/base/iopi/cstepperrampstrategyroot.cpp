#include "iopi/cstepperrampstrategyroot.h"

#include "iopi/iopitrace.h"
#include "seri/ctextfileinput.h"
#include "seri/textfilemode.h"

namespace IOPI {

bool CStepperRampStrategyRoot::loadFromFile(const std::string& fileName) {
    clearChildren();
    SERI::CTextFileInput input(fileName, "V:", SERI::kFileModeByName, false);
    if (!input.isGood()) return false;
    input.readObject(this);
    if (!input.isGood()) return false;
    if (!isComplete()) {
        trace(TCSI::TL_ERROR, "strategy file " + fileName + " holds an unusable strategy");
        return false;
    }
    return true;
}

}  // namespace IOPI
