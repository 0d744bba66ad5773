/*
 * Chooses one of three buffer operations on the published design by setting_ and completes within
 * execute(). A missing design or one without stitches fails before the setting is looked at, so
 * execute() writes no trace in that case.
 */
#include "emmcmd/ccmdemminitialisestitchdatabuffer.h"

#include "cmdi/icmdfactory.h"
#include "ebyi/iebydesign.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace EMMCmd {

void CCmdEMMInitialiseStitchDataBuffer::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMInitialiseStitchDataBuffer(); });
}

void CCmdEMMInitialiseStitchDataBuffer::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Setting", setting_);
}

void CCmdEMMInitialiseStitchDataBuffer::execute() {
    EBYI::IEbyDesign* design = EBYI::IEbyDesign::getInstance();
    if (design == nullptr || design->getStitchCount() == 0) {
        fail();
        return;
    }
    const char* text = "unknown request";
    bool known = true;
    switch (setting_) {
        case 0:
            design->clearDriveSpeedItems();
            text = "empty buffer";
            break;
        case 1:
            design->loadDriveSpeedItems();
            text = "load buffer";
            break;
        case 2:
            design->processDriveSpeedItems();
            text = "process buffer";
            break;
        default:
            // Setting 3, for example, leaves the buffer untouched, traces "unknown request" and
            // then fails.
            known = false;
            break;
    }
    // Traced at info level for known and unknown settings alike, although it goes through
    // logError().
    logError(text, TCSI::TL_INFO);
    if (known) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace EMMCmd
