#include "asl/cgetversion.h"

#include "asl/cdqpidentity.h"
#include "asl/cdqpversions.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CGetVersion::accept() { return isIdentityAnswer(answer_, 5, letter_); }

void CGetVersion::report() {
    const std::string text = identityText(answer_, 5);
    if (letter_ == 'H') {
        versions_->setHardwareRevision(text);
    } else if (letter_ == 'E') {
        versions_->setApplicationVersion(text);
    } else {
        versions_->setBootloaderVersion(text);
    }
    callback_->onCommandDone();
}

}  // namespace ASL
