// The service table for the whole test program: reference counts and block
// pools go through it.
#include "support/servicetable.h"

namespace {

const auto* const kServiceTable = testsupport::addServiceTable();

}  // namespace
