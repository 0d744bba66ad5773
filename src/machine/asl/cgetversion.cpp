/*
 * Files the version text under the entry that the answer's first byte names, then tells the
 * callback commandDone.
 */
#include "asl/cgetversion.h"

#include "asl/cdqpidentity.h"
#include "asl/cdqpversions.h"
#include "asl/idqpfootcb.h"

namespace ASL {

void CGetVersion::report() {
    const std::string text = identityText(answer_, 5);
    if (at(0) == 'H') {
        versions_->setHardwareRevision(text);
    } else if (at(0) == 'E') {
        versions_->setApplicationVersion(text);
    } else {
        // accept() passes 'E', 'B' and 'H', which leaves 'B' for this branch.
        versions_->setBootloaderVersion(text);
    }
    callback_->commandDone();
}

}  // namespace ASL
