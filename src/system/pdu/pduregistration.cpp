#include "pdu/pduregistration.h"

#include "pdu/cadjustmenttable.h"
#include "pdu/cadjustmenttableentry.h"
#include "pdu/csteptable.h"
#include "pdu/csteptablerow.h"

namespace PDU {

void registerCreators() {
    CStepTable::registerCreator();
    CStepTableRow::registerCreator();
    CAdjustmentTable::registerCreator();
    CAdjustmentTableEntry::registerCreator();
}

}  // namespace PDU
