#pragma once
// The "Properties" collection of parameter sets (items "dummy", DEFAULT
// layer) as a property stream stores it; writing first drops one parameter id
// from every set.
#include <cstdint>
#include <vector>

#include "seri/icollectionattribute.h"

namespace PARI {
class IParameterSet;
}

namespace USP {

class CCombinationLayerStreamer : public SERI::ICollectionAttribute {
public:
    explicit CCombinationLayerStreamer(int32_t removedParameterId);
    ~CCombinationLayerStreamer() override;
    CCombinationLayerStreamer(const CCombinationLayerStreamer&) = delete;
    CCombinationLayerStreamer& operator=(const CCombinationLayerStreamer&) = delete;

    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;

    const std::vector<PARI::IParameterSet*>& getParameterSets() const { return sets_; }

private:
    void deleteSets();

    int32_t removedParameterId_;
    std::vector<PARI::IParameterSet*> sets_;
};

}  // namespace USP
