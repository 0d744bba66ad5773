#include "spdi/iprotokollport.h"

#include "fatal/assertionfailed.h"

namespace SPDI {

IProtokollPort::IProtokollPort(uint8_t portNumber, IProtokollCB* callback)
    : portNumber_(portNumber), callback_(callback) {
    TQX_CHECK(callback != nullptr);
}

}  // namespace SPDI
