#pragma once
// The iterator over stop layers, started on a design (its layers and those of
// the designs after it) or on a stop layer (that layer and the ones after it).
#include "uepi/istoplayeriterator.h"

namespace UEPExp {

class CDesign;
class CStopLayer;

class CStopLayerIterator : public UEPI::IStopLayerIterator {
public:
    explicit CStopLayerIterator(CDesign* start);
    explicit CStopLayerIterator(CStopLayer* start);
    void destroySelf() override { delete this; }
    int getCount() override;
    // The order that joins each layer behind the first earlier layer of the
    // same thread (never past a layer it overlaps, with avoidOverlap).
    bool computeColorResequencing(std::vector<int>& order, bool avoidOverlap) override;
    UEPI::IStopLayer* getCurrent() override;
    UEPI::IStopLayer* next() override;
    CStopLayer* advance();
    void reset();

private:
    CDesign* currentDesign_ = nullptr;
    CStopLayer* currentLayer_ = nullptr;
    CDesign* startDesign_ = nullptr;
    CStopLayer* startLayer_ = nullptr;
};

}  // namespace UEPExp
