#pragma once
// Keeps the connecting patterns around a dragged pattern: stores the new
// offset on the pattern, inserts a connecting pattern before and after it
// where none is, sets their length and direction from the offsets, and
// removes them when the offset returns to zero. Works on the supplier's
// combination while it lives and gives the tree editor its previous one back.
#include "usp/cswceditor.h"

namespace USP {

class CSwcEditorConnectingStitches : public CSwcEditor {
public:
    CSwcEditorConnectingStitches(CSwcCombinationSupplier* supplier, IStitchManager* stitchManager);
    ~CSwcEditorConnectingStitches() override;

    // Applies the changed offset parameter of the pattern at the command
    // iterator's position. On return changed holds the moved pattern's number
    // (SEW_ELEMENT_PATTERN_INDEX). Always false.
    bool execute(ConstParameterPtr& changed, bool& structureChanged, int32_t& previousConnection,
                 int32_t& nextConnection) override;
    using CSwcEditor::execute;
    // Sets every connecting pattern from the offsets of the pattern after it.
    bool updateAllConnections(const ElementPtr& combination);
    // Takes the connections of the pattern out before the stitch manager removes it.
    bool prepareRemoval(int32_t patternIndex, int32_t& otherConnection);

    // Sets the connection's length and direction from the offset (x1, y1) plus the balance (x2, y2), in µm.
    void updateConnection(int32_t x1, int32_t y1, AElement* connection, int32_t index, int32_t x2, int32_t y2);
    // Moves idx to the next pattern that is not securing, securing end or group
    // marker, turning back at a group marker or the end; true when a marker was met.
    bool nextUsablePattern(int32_t& idx, const ElementPtr& combination);
    bool findNextGroupMarker(int32_t& idx, const ElementPtr& combination);
    bool findGroupMarkerForward(int32_t& idx, const ElementPtr& combination);
    bool prepareConnections(const ElementPtr& combination, int32_t& previousConnection, int32_t& current,
                            int32_t& nextConnection, bool multiMove);

private:
    static void writeLong(AElement* pattern, int32_t parameterId, int32_t value);
    ElementPtr newConnection();
};

}  // namespace USP
