#pragma once
// The stitch iterator over stitch nodes, started on a design (all its stop
// layers and those of the designs after it), on a stop layer (that layer and
// the ones after it) or on a bare node chain. It carries the node surgery.
#include <cstdint>

#include "uepi/cueptransform.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"

namespace UEPExp {

class CDesign;
class CStopLayer;
struct CStitchCoord;

class CStitchIterator : public UEPI::IStitchIterator {
public:
    class CStitchWrapper : public UEPI::IStitchCoord {
    public:
        bool isNotJump() override;
        int getFunction() override;
        void getPosition(float* x, float* y) override;
        bool isNotStop() override;
        bool isFunction4or5() override;
        CStitchCoord* node = nullptr;
    };

    explicit CStitchIterator(CDesign* start);
    explicit CStitchIterator(CStopLayer* start);
    explicit CStitchIterator(CStitchCoord* start);

    void destroySelf() override { delete this; }
    int getCount() override;
    UEPI::IStitchCoord* getCurrent() override;
    UEPI::IStitchCoord* next() override;
    // At a layer border the move into the next layer is reported with code 2,
    // at the end (0, 0) with code 3.
    bool nextWithFlags(unsigned char* dx, unsigned char* dy, int* code) override;
    void reset() override;

    // The node form of next.
    CStitchCoord* advance();
    CStitchCoord* getLastStitch();
    // Unlinks every hidden node from its stop layer and frees it.
    void removeHiddenStitches();
    // Splits every move longer than limit into hidden jumps; withLayerJumps
    // first puts two hidden jumps at the previous position before each layer.
    void splitLongMoves(int limit, bool withLayerJumps);
    // The hidden jumps splitLongMoves puts between nodes at (ax, ay) and (bx, by).
    static uint32_t countSplitJumps(float ax, float ay, float bx, float by, int limit);
    // Marks the last sewn stitch before a long connection as an automatic trim
    // (enable), or turns every automatic trim back into a sewn stitch.
    void markAutoTrims(bool enable);
    void transformStitches(const UEPI::CUepTransform& transform);

private:
    // A node chain being walked: the head slot lets surgery replace a first node.
    struct Chain {
        CDesign* design = nullptr;
        CStopLayer* layer = nullptr;
        CStitchCoord** head = nullptr;
    };
    Chain firstChain();
    bool nextChain(Chain& chain) const;
    CStitchCoord* advance(bool& crossed);

    CDesign* currentDesign_ = nullptr;
    CStitchCoord* cursor_ = nullptr;
    CStopLayer* currentLayer_ = nullptr;
    CDesign* startDesign_ = nullptr;
    CStitchCoord* startNode_ = nullptr;
    CStopLayer* startLayer_ = nullptr;
    CStitchWrapper wrapper_;
};

}  // namespace UEPExp
