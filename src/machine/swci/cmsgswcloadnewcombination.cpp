/*
 * Constructors and destructor are defined here because only here the reader's class is complete;
 * the header merely declares it.
 */
#include "swci/cmsgswcloadnewcombination.h"

#include "sddi/cdevicecatalogreader.h"

namespace SWCI {

CMsgSWCLoadNewCombination::CMsgSWCLoadNewCombination() = default;
CMsgSWCLoadNewCombination::CMsgSWCLoadNewCombination(const ReaderPtr& combination) : combination_(combination) {}
CMsgSWCLoadNewCombination::~CMsgSWCLoadNewCombination() = default;

}  // namespace SWCI
