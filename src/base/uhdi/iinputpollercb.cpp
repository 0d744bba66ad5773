#include "uhdi/iinputpollercb.h"

namespace UHDI {

IInputPollerCB::~IInputPollerCB() = default;

}  // namespace UHDI
