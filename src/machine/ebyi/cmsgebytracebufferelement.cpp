/*
 * The message has no fields, so its description adds nothing to the context.
 */
#include "ebyi/cmsgebytracebufferelement.h"

namespace EBYI {

void CMsgEBYTraceBufferElement::describeAttributes(SERI::ISerContext&) {}

}  // namespace EBYI
