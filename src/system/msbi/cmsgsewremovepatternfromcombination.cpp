#include "msbi/cmsgsewremovepatternfromcombination.h"

#include "bti/itypedwriter.h"

namespace MSBI {

BTI::ITypedWriter& CMsgSewRemovePatternFromCombination::streamFields(BTI::ITypedWriter& writer) const {
    return writer << "PatternIndex: " << patternIndex_;
}

}  // namespace MSBI
