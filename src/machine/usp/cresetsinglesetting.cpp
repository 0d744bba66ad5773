/*
 * Pairs a parameter id with one reusable record: the record returned as target is filled from
 * outside, and apply then filters that same object, returning false if its layer can't be decoded
 * or encoded.
 */
#include "usp/cresetsinglesetting.h"

#include "usp/cpropertystream.h"

namespace USP {

CResetSingleSetting::CResetSingleSetting(int32_t parameterId)
    : myParameterId(parameterId), myTarget(std::make_unique<CPropertyStream>()) {}

CResetSingleSetting::~CResetSingleSetting() = default;

SERI::IComplexType* CResetSingleSetting::getTarget() { return myTarget.get(); }

SERI::IComplexType* CResetSingleSetting::getTargetConst() { return myTarget.get(); }

bool CResetSingleSetting::apply() { return myTarget->resetSetting(myParameterId); }

}  // namespace USP
