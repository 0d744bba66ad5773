#include "seri/cxmlenvtokenbuffer.h"

namespace SERI {

void CXMLENVTokenBuffer::flushTo(std::string& target) {
    target += text_;
    target.append(staging_, static_cast<size_t>(count_));
    clear();
}

}  // namespace SERI
