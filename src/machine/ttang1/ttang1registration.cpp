/*
 * Ties three class names to functions that create an empty object of the class, so that the global
 * factory can build it by name.
 */
#include "ttang1/ttang1registration.h"

#include "seri/cglobalfactory.h"
#include "ttang1/ccalibrationpoint.h"
#include "ttang1/cregulation.h"

namespace TTANG1 {

void registerCreators() {
    // The lambda captures nothing and hands out a raw pointer, so it keeps no hold on the new
    // object.
    SERI::CGlobalFactory::registerCreator(SERI::CGlobalFactory::getInstance(), CRegulation::kClassName,
                                          []() -> SERI::IComplexType* { return new CRegulation(); });
    SERI::CGlobalFactory::registerCreator(SERI::CGlobalFactory::getInstance(), CCalibrationPointCollection::kClassName,
                                          []() -> SERI::IComplexType* { return new CCalibrationPointCollection(); });
    SERI::CGlobalFactory::registerCreator(SERI::CGlobalFactory::getInstance(), CCalibrationPoint::kClassName,
                                          []() -> SERI::IComplexType* { return new CCalibrationPoint(); });
}

}  // namespace TTANG1
