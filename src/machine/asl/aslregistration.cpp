/*
 * Gathers the package's creator registrations behind one call, currently a single element.
 */
#include "asl/aslregistration.h"

#include "asl/cdqpversionelement.h"

namespace ASL {

void registerCreators() { CDqpVersionElement::registerCreator(); }

}  // namespace ASL
