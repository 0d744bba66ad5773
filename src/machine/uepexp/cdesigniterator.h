#pragma once
// The iterator over a chain of designs.
#include "uepi/idesigniterator.h"

namespace UEPExp {

class CDesign;

class CDesignIterator : public UEPI::IDesignIterator {
public:
    explicit CDesignIterator(CDesign* start) : current_(start), start_(start) {}
    void destroySelf() override { delete this; }
    int getCount() override;
    UEPI::IDesign* getCurrent() override;
    UEPI::IDesign* next() override;

private:
    CDesign* current_;
    CDesign* start_;
};

}  // namespace UEPExp
