/*
 * Constructor and destructor are defined here, while locking stays inline in the header.
 */
#include "bti/cmutex.h"

namespace BTI {

CMutex::CMutex() = default;

CMutex::~CMutex() = default;

}  // namespace BTI
