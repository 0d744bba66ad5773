/*
 * Ties the layer number to the serialised attribute "Layer".
 */
#include "pari/cmsgparclearparameterlayer.h"

namespace PARI {

void CMsgPARClearParameterLayer::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Layer", layer_);
}

}  // namespace PARI
