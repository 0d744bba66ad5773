#include "hgd/cline.h"

#include "seri/attributes.h"

namespace HGD {

void CLine::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "StartPoint", &startPoint_);
    SERI::addComplexAttribute(context, "EndPoint", &endPoint_);
}

}  // namespace HGD
