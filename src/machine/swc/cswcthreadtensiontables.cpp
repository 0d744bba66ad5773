/*
 * Supplies the lookups behind the table-driven strategies, all resting on correction tables with a
 * single key. Two keys are folded into one and interpolated by twoKeyLookup(), while a direction
 * is turned by selectAngleSectors() into two neighbouring sectors and a weight for blending their
 * tables. Tables are created by the load methods, and until then the value lookups leave the
 * caller's value unchanged.
 */
#include "swc/cswcthreadtensiontables.h"

#include <cmath>

#include "fatal/assertionfailed.h"
#include "pdu/ccorrectiontable.h"
#include "pdu/cvaluecorrection.h"
#include "seri/csimplemap.h"
#include "seri/isercontext.h"
#include "swc/iswcthreadtensioncontext.h"
#include "swc/swctrace.h"

namespace SWC {

// A short table is reported but still returned, so the result is not null. The load methods below
// return true on that basis: it tells that the table object exists, not that it holds usable
// pairs.
std::unique_ptr<PDU::CValueCorrection> loadCorrection(const std::string& name) {
    auto correction = std::make_unique<PDU::CValueCorrection>(name, 1);
    const PDU::CCorrectionTable& table = correction->getTable();
    if (table.isValid() && table.getCount() < 2)
        trace(TCSI::TL_ERROR, "Correction table " + name + " has fewer than two pairs: no interpolation");
    return correction;
}

// Row i of the table occupies the keys from 10 i up to 10 i + 10, so key2 has to stay below 10 or
// it reads from the next row. For key1 = 2.4 and key2 = 3.0 the keys are 23 and 33, and the value
// lies 0.4 of the way from the first result to the second.
bool twoKeyLookup(const PDU::CValueCorrection& correction, double key1, double key2, double& value) {
    const int32_t i0 = static_cast<int32_t>(key1);
    const int32_t i1 = static_cast<int32_t>(key1 + 1.0);
    const double low = correction.correct(static_cast<double>(10 * i0) + key2);
    const double high = correction.correct(static_cast<double>(10 * i1) + key2);
    // The divisor is 1, so f is the part of key1 beyond i0.
    double f = (key1 - i0) * (1.0 / ((i0 + 1) - i0));
    if (f < 0.0) f = -f;
    value = low + (high - low) * f;
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_MASTER);
    if (BTI::ITypedWriter* w = writer.get()) *w << "TwoKeyLookup " << key1 << " " << key2 << " = " << value;
    return true;
}

CSwcFakedTwoDimensionTable::CSwcFakedTwoDimensionTable() = default;
CSwcFakedTwoDimensionTable::~CSwcFakedTwoDimensionTable() = default;

bool CSwcFakedTwoDimensionTable::loadTable(const std::string& name) {
    myCorrection = loadCorrection(name);
    return true;
}

bool CSwcFakedTwoDimensionTable::getCorrespondingThreadTensionValue(double& key1, double& key2, double& value) {
    if (!myCorrection) return false;
    return twoKeyLookup(*myCorrection, key1, key2, value);
}

void CSwcThreadTensionTable::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleMap<PDU::CSmartMap<float, float>> table("Table", &myTable);
    context.addCollection(table);
}

bool CSwcThreadTensionTable::getCorrespondingThreadTensionValue(double& key1, double& key2, double&) {
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_MASTER);
    if (BTI::ITypedWriter* w = writer.get()) *w << "CSwcThreadTensionTable: no lookup for " << key1 << " " << key2;
    return false;
}

void ISwcTTAAngleSector::getCorrespondingThreadTensionValue(double&, double&) { TQX_FATAL(); }

CSwcTTAAngleSectorBase::CSwcTTAAngleSectorBase(int32_t number)
    : name_("SWC_TTA_" + std::to_string(number) + "_AngleSector") {}

CSwcTTAAngleSectorBase::~CSwcTTAAngleSectorBase() = default;

bool CSwcTTAAngleSectorBase::loadTables() {
    myCorrection = loadCorrection(name_);
    return true;
}

// Needs setContext() first; without it, or without a value in the parameter, the axis keeps its
// emphasis. With no table loaded the emphasis becomes 0.0.
void CSwcTTAAngleSectorBase::notifyParameterChanged(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (context_ == nullptr || !hasValue(parameter)) return;
    const double correction = myCorrection ? myCorrection->correct(valueOf(parameter)) : 0.0;
    context_->setAxisEmphasis(static_cast<float>(correction));
}

void CSwcTTAAngleSectorBase::getCorrespondingThreadTensionValue(double& key, double& value) {
    if (myCorrection) value = myCorrection->correct(key);
}

bool selectAngleSectors(double a, int32_t& current, int32_t& second, double& blend) {
    // Stays at 0.5 where both sectors are the same; blending two equal results gives that result
    // at any weight.
    blend = 0.5;
    if (std::isnan(a)) return false;
    while (a > 360.0) a -= 360.0;
    struct Row {
        double from, to;
        int32_t current, second;
        bool weighted;
    };
    // The ranges include their start and exclude their end, and they join without gaps from 10 to
    // 350. Within 10 degrees of 90, 180 and 270 one sector holds alone; in between, two are mixed.
    static const Row kRows[] = {{10, 45, 0, 1, true},   {45, 80, 1, 2, true},   {80, 100, 2, 2, false},
                                {100, 135, 2, 3, true}, {135, 170, 3, 4, true}, {170, 190, 4, 4, false},
                                {190, 225, 4, 5, true}, {225, 260, 5, 6, true}, {260, 280, 6, 6, false},
                                {280, 315, 6, 7, true}, {315, 350, 7, 0, true}};
    for (const Row& row : kRows) {
        if (a >= row.from && a < row.to) {
            current = row.current;
            second = row.second;
            // Each weighted row spans 35 degrees, so the weight runs from 0 up to just under 1. At
            // 24 degrees it is (24 - 10) / 35 = 0.4, mixing sector 0 with sector 1.
            if (row.weighted) blend = (a - row.from) / 35.0;
            return true;
        }
    }
    current = second = 0;  // below 10 or from 350 on
    return true;
}

}  // namespace SWC
