#include "pdu/cvaluecorrection.h"

#include "pdu/ccorrectiontable.h"
#include "plai/ipersistencemgr.h"
#include "fatal/assertionfailed.h"

namespace PDU {

CValueCorrection::CValueCorrection(const std::string& tableName, uint16_t objectId) {
    TQX_CHECK(objectId != 0);
    table_ = std::make_unique<CCorrectionTable>(tableName, objectId);
    if (PLAI::IPersistenceMGR* manager = PLAI::IPersistenceMGR::getInstance()) manager->loadObject(*table_);
}

CValueCorrection::~CValueCorrection() = default;

double CValueCorrection::correct(double x) const {
    if (!table_->isValid()) return 0.0;
    const int32_t count = table_->getCount();
    // Fewer than two pairs define no segment: none gives 0.0, one its setting.
    if (count == 0) return 0.0;
    if (count == 1) return table_->getPair(0).getSetting();
    const int32_t s = table_->findSegment(x);
    int32_t a;
    if (s <= 0)
        a = 0;
    else if (s < count - 1)
        a = s;
    else
        a = count - 2;
    const CCorrectionTable::CKeyValuePair& p = table_->getPair(a);
    const CCorrectionTable::CKeyValuePair& q = table_->getPair(a + 1);
    if (q.getSetting() == p.getSetting()) return p.getSetting();
    // Equal targets with different settings: no slope, the first setting.
    if (q.getTarget() == p.getTarget()) return p.getSetting();
    return p.getSetting() + (q.getSetting() - p.getSetting()) * (x - p.getTarget()) / (q.getTarget() - p.getTarget());
}

}  // namespace PDU
