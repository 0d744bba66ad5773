#include "pdu/csteptable.h"

#include "pdu/csteptablerow.h"
#include "seri/attributes.h"
#include "seri/cglobalfactory.h"
#include "seri/isercontext.h"

namespace PDU {

CStepTable::CStepTable() = default;

CStepTable::~CStepTable() {
    for (CStepTableRow* row : rows_) delete row;
}

void CStepTable::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "Table", rows_, SERI::CGlobalFactory::getInstance());
}

bool CStepTable::prepare() {
    if (prepared_) return true;
    positionToStep_ = std::make_unique<CSmartMap<double, int32_t>>();
    stepToPosition_ = std::make_unique<CSmartMap<int32_t, double>>();
    for (CStepTableRow* row : rows_) {
        positionToStep_->insert(row->getPositionMm(), row->getStep());
        stepToPosition_->insert(row->getStep(), row->getPositionMm());
    }
    positionToStep_->sort();
    stepToPosition_->sort();
    for (CStepTableRow* row : rows_) delete row;
    rows_.clear();
    prepared_ = true;
    return true;
}

bool CStepTable::getPositionForStep(int32_t& step, double& position) {
    if (!prepared_) return false;
    const auto* entry = stepToPosition_->find(step);
    if (entry == nullptr) return false;
    step = entry->first;
    position = entry->second;
    return true;
}

bool CStepTable::getStepForPosition(double& position, int32_t& step) {
    if (!prepared_) return false;
    const auto* entry = positionToStep_->find(position);
    if (entry == nullptr) return false;
    position = entry->first;
    step = entry->second;
    return true;
}

void CStepTable::registerCreator() {
    SERI::CGlobalFactory::registerCreator(SERI::CGlobalFactory::getInstance(), std::string("CStepTable"),
                                          []() -> SERI::IComplexType* { return new CStepTable; });
}

}  // namespace PDU
