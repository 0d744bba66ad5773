#include "support/servicetable.h"

namespace {

const auto* const kServiceTable = testsupport::addServiceTable();

}  // namespace
