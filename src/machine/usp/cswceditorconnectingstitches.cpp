/*
 * Carries out an offset change on the pattern at the command iterator's position, and the
 * bookkeeping for a later removal, by inserting, sizing or dropping the connecting patterns beside
 * it. execute() stores the new value, has prepareConnections() find or insert the connections, and
 * then removes them if both offsets are zero or passes them to updateConnection(). An offset
 * counts from the preceding pattern, so the pattern behind gets the opposite change and stays in
 * place. Insertions and removals go through the supplier and shift pattern numbers, so the
 * combination is fetched again and the numbers corrected afterwards.
 */
#include "usp/cswceditorconnectingstitches.h"

#include <cmath>
#include <string>

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "usp/ccommanditerator.h"
#include "usp/celementtreeeditor.h"
#include "usp/cprocessor.h"
#include "usp/cswccombinationsupplier.h"
#include "usp/cuspmanager.h"
#include "usp/istitchmanager.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"
#include "uspi/iuniversalsewingprocessorusercb.h"

namespace USP {

namespace {

constexpr int32_t kSecuringType = 31;
constexpr int32_t kSecuringEndType = 32;
constexpr int32_t kGroupMarkerType = 35;
constexpr int32_t kConnectingType = 44;
constexpr uint16_t kElementPatternIndexId = PARI::SEW_ELEMENT_PATTERN_INDEX;
constexpr uint16_t kMultiPatternMoveId = PARI::SEW_MULTI_PATTERN_MOVE;
// Applies when there is no user callback or the callback leaves the value alone; 10000 µm is 10
// mm.
constexpr int32_t kDefaultDragThreshold = 10000;  // µm

// Returns a borrowed pointer. The index goes to getChild() unchecked, and callers pass idx - 1 or
// idx + 1 freely, so they test the result for null.
AElement* patternAt(const MMU::CRcPtr<AElement>& combination, int32_t index) {
    return combination.isNull() ? nullptr : combination->getChild(index);
}

int32_t patternCount(const MMU::CRcPtr<AElement>& combination) {
    return combination.isNull() ? 0 : combination->getChildCount();
}

}  // namespace

CSwcEditorConnectingStitches::CSwcEditorConnectingStitches(CSwcCombinationSupplier* supplier,
                                                           IStitchManager* stitchManager)
    : CSwcEditor(supplier, stitchManager) {
    if (IElementTreeEditor* editor = treeEditor(); editor != nullptr) {
        // Must come before setCombination(): afterwards getCombination() would give the supplier's
        // combination, and the destructor would have nothing else to put back.
        setSavedCombination(editor->getCombination());
        editor->setCombination(supplier->getCombination());
    }
}

CSwcEditorConnectingStitches::~CSwcEditorConnectingStitches() {
    if (IElementTreeEditor* editor = treeEditor(); editor != nullptr) editor->setCombination(getSavedCombination());
}

// Changes only a property that the pattern already has with a value; a null pattern or an absent
// property is skipped silently. Callers can therefore pass the result of patternAt() without
// checking it.
void CSwcEditorConnectingStitches::writeLong(AElement* pattern, int32_t parameterId, int32_t value) {
    if (pattern == nullptr) return;
    ParameterPtr parameter = pattern->getProperty(parameterId);
    if (!hasValue(parameter)) return;
    parameter->setTempLong(value);
    pattern->setProperty(parameter);
}

CSwcEditor::ElementPtr CSwcEditorConnectingStitches::newConnection() {
    return getStitchManager()->createConnectingPattern();
}

// The temporary values describe offset plus balance, the default values the offset alone. With
// offset (3000, 0) and balance (0, 4000) the length becomes sqrt(3² + 4²) = 5 mm, while its
// default becomes 3 mm. Zero balance makes the two equal.
void CSwcEditorConnectingStitches::updateConnection(int32_t x1, int32_t y1, AElement* connection, int32_t, int32_t x2,
                                                    int32_t y2) {
    if (connection == nullptr) return;
    const double ax = x1 / 1000.0;
    const double ay = y1 / 1000.0;
    const double bx = x2 / 1000.0;
    const double by = y2 / 1000.0;
    const double length = std::sqrt((ax + bx) * (ax + bx) + (ay + by) * (ay + by));
    const double baseLength = std::sqrt(ax * ax + ay * ay);
    double angle = 0.0;
    double baseAngle = 0.0;
    directionAngle(ax + bx, ay + by, angle);
    directionAngle(ax, ay, baseAngle);
    // The length belongs to the connection's first segment, whereas the direction below is a
    // property of the connection itself. Each is skipped on its own if its property is missing.
    if (AElement* segment = connection->getChild(0); segment != nullptr) {
        ParameterPtr amount = segment->getProperty(SEW_MM_COUNTER_AMOUNT);
        if (hasValue(amount)) {
            amount->setTempFloat(static_cast<float>(length));
            amount->setDefaultValue(new PARI::CVariant(static_cast<float>(baseLength)));
            segment->setProperty(amount);
        }
    }
    ParameterPtr direction = connection->getProperty(SEW_PATTERN_ORIENTATION_ANGLE);
    if (hasValue(direction)) {
        direction->setTempFloat(static_cast<float>(angle));
        direction->setDefaultValue(new PARI::CVariant(static_cast<float>(baseAngle)));
        connection->setProperty(direction);
        connection->setProperty(
            ParameterPtr(new PARI::CParameter(SEW_PATTERN_HAS_SIDEWAY_MOTION, new PARI::CVariant(true))));
    }
}

// Connecting patterns count as usable, so a caller looking for the real neighbour has to step
// again from a connection. The result tells whether the backward walk met a marker, not whether
// idx is usable. An idx outside the combination is left unchanged.
bool CSwcEditorConnectingStitches::nextUsablePattern(int32_t& idx, const ElementPtr& combination) {
    const int32_t n = patternCount(combination);
    if (idx < 0 || idx >= n) return false;
    int32_t budget = n;
    bool markerAhead = false;
    bool usable = true;
    bool found = false;
    while (true) {
        if (AElement* ahead = patternAt(combination, idx + 1);
            ahead != nullptr && patternTypeOf(ahead) == kGroupMarkerType)
            markerAhead = true;
        // At the end, or in front of a marker, the search returns to the start of the group. With
        // [marker, A, B, C] and idx 3 the walk ends at 0; the marker there is not usable, so the
        // next pass steps on to A at 1.
        if (idx == n - 1 || markerAhead) {
            do {
                if (AElement* here = patternAt(combination, idx);
                    here != nullptr && patternTypeOf(here) == kGroupMarkerType) {
                    found = true;
                    break;
                }
                --idx;
            } while (idx > 0);
        } else {
            ++idx;
        }
        if (AElement* here = patternAt(combination, idx); here != nullptr) {
            const int32_t type = patternTypeOf(here);
            usable = type != kSecuringType && type != kSecuringEndType && type != kGroupMarkerType;
        }
        if (usable) break;
        // Limits the search to n + 1 passes, so a combination made up only of securing patterns
        // and markers cannot loop forever.
        if (budget-- <= 0) break;
    }
    return found;
}

// Starts with idx itself. Without a marker idx ends at n, one past the last pattern, which
// prepareConnections() uses as the position for appending.
bool CSwcEditorConnectingStitches::findNextGroupMarker(int32_t& idx, const ElementPtr& combination) {
    const int32_t n = patternCount(combination);
    if (idx < 0 || idx >= n) return false;
    for (; idx < n; ++idx)
        if (patternTypeOf(patternAt(combination, idx)) == kGroupMarkerType) return true;
    return false;
}

// Finds where to look for the connection that leads to pattern idx. Inside a group that is simply
// idx - 1. For the first pattern of a group the search runs forward, because the connection
// closing the circle stands at the far end; without a marker idx stops at n - 1.
bool CSwcEditorConnectingStitches::findGroupMarkerForward(int32_t& idx, const ElementPtr& combination) {
    const int32_t n = patternCount(combination);
    if (idx < 0 || idx >= n) return false;
    if (idx == 0 || patternTypeOf(patternAt(combination, idx - 1)) == kGroupMarkerType) {
        for (; idx < n - 1; ++idx)
            if (patternTypeOf(patternAt(combination, idx)) == kGroupMarkerType) return true;
        return false;
    }
    --idx;
    return false;
}

// Makes sure the moved pattern has a connection in front and, unless multiMove is set, one behind.
// current is kept pointing at the moved pattern. The two connection numbers are written only when
// a connection is found there, otherwise the caller's values remain. The checks after an insertion
// read the same combination again, so the supplier's insertions must be visible in it.
bool CSwcEditorConnectingStitches::prepareConnections(const ElementPtr& combination, int32_t& previousConnection,
                                                      int32_t& current, int32_t& nextConnection, bool multiMove) {
    if (combination.isNull() || current < 0 || CUspManager::instance()->getProcessor() == nullptr) return false;
    AElement* moved = patternAt(combination, current);
    if (moved == nullptr) return false;
    // A connecting pattern gets no connections of its own; both numbers stay as the caller set
    // them.
    if (patternTypeOf(moved) == kConnectingType) return true;
    if (IElementTreeEditor* editor = treeEditor(); editor != nullptr) editor->setCombination(combination);

    const int32_t n = patternCount(combination);
    if (current > 0 && current < n) {
        AElement* before = patternAt(combination, current - 1);
        if (before != nullptr && patternTypeOf(before) != kConnectingType) {
            getSupplier()->insertPattern(newConnection(), current);
            // The insertion pushed the moved pattern one place back.
            ++current;
        }
    } else {
        AElement* last = patternAt(combination, n - 1);
        if (last != nullptr && patternTypeOf(last) != kConnectingType) {
            // Pattern 0 has nothing in front, so its connection goes to the end of its group:
            // before the next marker, or after the last pattern. [A, B] with A moved becomes [A,
            // B, connection], and the step below turns that into [A, connection, B, connection].
            int32_t idx = current;
            findNextGroupMarker(idx, combination);
            getSupplier()->insertPattern(newConnection(), idx);
        }
    }
    if (!multiMove) {
        AElement* after = patternAt(combination, current + 1);
        if (after == nullptr || patternTypeOf(after) != kConnectingType)
            getSupplier()->insertPattern(newConnection(), current + 1);
    }
    // For pattern 0 the preceding connection is the one before the group's end. In [A, connection,
    // B, connection] p becomes 4, so previousConnection is 3 and nextConnection is 1.
    int32_t p = current;
    if (p == 0) findNextGroupMarker(p, combination);
    if (AElement* before = patternAt(combination, p - 1); before != nullptr && patternTypeOf(before) == kConnectingType)
        previousConnection = p - 1;
    if (!multiMove && current + 1 < patternCount(combination) &&
        patternTypeOf(patternAt(combination, current + 1)) == kConnectingType)
        nextConnection = current + 1;
    return true;
}

// Connection numbers below zero mean that there is no connection on that side. The balance affects
// only the connection in front; it neither moves the pattern behind nor prevents a reset.
bool CSwcEditorConnectingStitches::execute(ConstParameterPtr& changed, bool& structureChanged,
                                           int32_t& previousConnection, int32_t& nextConnection) {
    CProcessor* processor = CUspManager::instance()->getProcessor();
    if (!hasValue(changed) || processor == nullptr) return false;
    const bool multiMove = boolOf(processor->getControlInputParameter(kMultiPatternMoveId), false);
    int32_t pat = -1;
    int32_t seg = -1;
    int32_t act = -1;
    processor->getCommandIterator().getPosition(pat, seg, act);
    ElementPtr combination = editedCombination();
    const int32_t patternsBefore = patternCount(combination);

    int32_t offX = 0;
    int32_t offY = 0;
    int32_t balX = 0;
    int32_t balY = 0;
    int32_t dX = 0;
    int32_t dY = 0;
    AElement* moved = patternAt(combination, pat);
    if (moved != nullptr) {
        offX = propertyLong(moved, SEW_CHANGE_PATTERN_OFFSET_X, 0);
        offY = propertyLong(moved, SEW_CHANGE_PATTERN_OFFSET_Y, 0);
        balX = propertyLong(moved, SEW_CHANGE_PATTERN_OFFSET_BALANCE_X, 0);
        balY = propertyLong(moved, SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y, 0);
        // The threshold decides only the trace level and text; the move is carried out either way.
        int32_t threshold = kDefaultDragThreshold;
        if (USPI::IUniversalSewingProcessorUserCB* user = getStitchManager()->getItsIUniversalSewingProcessorUserCB())
            user->getDragAndDropRegularSize(&threshold);
        const int32_t v = longOf(changed, 0);
        auto traceDrag = [&](int32_t delta, const char* name) {
            const bool huge = delta >= threshold;
            const int32_t level = huge ? TCSI::TL_WARNING : TCSI::TL_INFO;
            if (trace.isEnabled(level))
                trace(level, TCSI::TC_IN,
                      std::string("  ====> ") + (huge ? "huge DragAndDrop-Move    " : "") + "delta " + name + " = " +
                          std::to_string(delta));
        };
        switch (changed->getId()) {
            case SEW_CHANGE_PATTERN_OFFSET_X:
                // The difference needs the old offset, so it is taken before offX is overwritten.
                // Going from 2000 to 5000 gives dX = 3000, which is later subtracted from the
                // neighbour's offset.
                dX = v - offX;
                traceDrag(dX, "SEW_CHANGE_PATTERN_OFFSET_X");
                offX = v;
                writeLong(moved, SEW_CHANGE_PATTERN_OFFSET_X, v);
                break;
            case SEW_CHANGE_PATTERN_OFFSET_Y:
                dY = v - offY;
                traceDrag(dY, "SEW_CHANGE_PATTERN_OFFSET_Y");
                offY = v;
                writeLong(moved, SEW_CHANGE_PATTERN_OFFSET_Y, v);
                break;
            case SEW_CHANGE_PATTERN_OFFSET_BALANCE_X:
                balX = v;
                writeLong(moved, SEW_CHANGE_PATTERN_OFFSET_BALANCE_X, v);
                break;
            case SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y:
                balY = v;
                writeLong(moved, SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y, v);
                break;
            default:
                break;
        }
    }

    prepareConnections(combination, previousConnection, pat, nextConnection, multiMove);
    // Insertions may have changed the combination and the position, so patterns are looked up
    // again through pat from here on.
    combination = editedCombination();
    const bool reset = offX == 0 && offY == 0;
    if (reset) {
        writeLong(patternAt(combination, pat), SEW_CHANGE_PATTERN_OFFSET_X, 0);
        writeLong(patternAt(combination, pat), SEW_CHANGE_PATTERN_OFFSET_Y, 0);
        if (!multiMove) {
            int32_t idx = pat;
            AElement* neighbour = nullptr;
            // One call can end on a pattern without offset properties, so up to five are made,
            // each continuing from where the last one stopped.
            for (int32_t round = 0; round < 5; ++round) {
                nextUsablePattern(idx, combination);
                neighbour = patternAt(combination, idx);
                if (neighbour != nullptr && neighbour->hasProperty(SEW_CHANGE_PATTERN_OFFSET_X) &&
                    neighbour->hasProperty(SEW_CHANGE_PATTERN_OFFSET_Y))
                    break;
            }
            writeLong(neighbour, SEW_CHANGE_PATTERN_OFFSET_X, 0);
            writeLong(neighbour, SEW_CHANGE_PATTERN_OFFSET_Y, 0);
        }
    }
    if (previousConnection >= 0) {
        if (reset) {
            getSupplier()->removePatternFromCombination(previousConnection, nullptr, true);
            combination = editedCombination();
            // Taking out a connection in front moves the following patterns down by one. A closing
            // connection at the end has a higher number than pat, and then both numbers stay
            // valid.
            if (previousConnection < pat) {
                if (nextConnection > 0) --nextConnection;
                if (pat > 0) --pat;
            }
        } else {
            updateConnection(offX, offY, patternAt(combination, previousConnection), previousConnection, balX, balY);
        }
    }
    if (nextConnection >= 0) {
        if (reset) {
            getSupplier()->removePatternFromCombination(nextConnection, nullptr, true);
            combination = editedCombination();
            // After the removal this number belongs to the pattern that followed the connection.
            // Its offset must go as well, since no connection is left to produce it.
            writeLong(patternAt(combination, nextConnection), SEW_CHANGE_PATTERN_OFFSET_X, 0);
            writeLong(patternAt(combination, nextConnection), SEW_CHANGE_PATTERN_OFFSET_Y, 0);
        } else if (!multiMove && patternAt(combination, nextConnection) != nullptr) {
            int32_t idx = nextConnection;
            nextUsablePattern(idx, combination);
            if (AElement* neighbour = patternAt(combination, idx); neighbour != nullptr) {
                int32_t newX = 0;
                int32_t newY = 0;
                if (ParameterPtr x = neighbour->getProperty(SEW_CHANGE_PATTERN_OFFSET_X); hasValue(x)) {
                    // Cancels the move for the pattern behind: with dX = 3000 an offset of 500
                    // becomes -2500, and the connection between the two is sized from that.
                    newX = longOf(x, 0) - dX;
                    writeLong(neighbour, SEW_CHANGE_PATTERN_OFFSET_X, newX);
                }
                if (ParameterPtr y = neighbour->getProperty(SEW_CHANGE_PATTERN_OFFSET_Y); hasValue(y)) {
                    newY = longOf(y, 0) - dY;
                    writeLong(neighbour, SEW_CHANGE_PATTERN_OFFSET_Y, newY);
                }
                updateConnection(newX, newY, patternAt(combination, nextConnection), nextConnection, 0, 0);
            }
        }
    }
    changed = ParameterPtr(new PARI::CParameter(kElementPatternIndexId, new PARI::CVariant(pat)));
    // Only the counts are compared. A reset on a pattern that had no connections inserts two and
    // removes them again, which counts as unchanged.
    structureChanged = patternCount(combination) != patternsBefore;
    return false;
}

bool CSwcEditorConnectingStitches::updateAllConnections(const ElementPtr& combination) {
    const int32_t n = patternCount(combination);
    for (int32_t i = 0; i < n; ++i) {
        AElement* pattern = patternAt(combination, i);
        if (pattern == nullptr) continue;
        ParameterPtr x = pattern->getProperty(SEW_CHANGE_PATTERN_OFFSET_X);
        ParameterPtr y = pattern->getProperty(SEW_CHANGE_PATTERN_OFFSET_Y);
        if (!hasValue(x) && !hasValue(y)) continue;
        const int32_t xv = longOf(x, 0);
        const int32_t yv = longOf(y, 0);
        if (xv == 0 && yv == 0) continue;
        // The connection for pattern 0 is the last pattern, which closes the circle. A pattern
        // without an offset is skipped above, so the connection before it keeps its present
        // values.
        const int32_t j = i == 0 ? n - 1 : i - 1;
        AElement* connection = patternAt(combination, j);
        if (connection != nullptr && patternTypeOf(connection) == kConnectingType)
            updateConnection(xv, yv, connection, j, 0, 0);
    }
    return true;
}

// Adjusts offsets and reports a connection, but removes nothing itself. In [A, c1, B, c2, D] with
// B to be removed, c2 is recalculated to lead to D, and the number of c1 is returned in
// otherConnection. Without a connection behind B, otherConnection is untouched and the one in
// front is recalculated instead.
bool CSwcEditorConnectingStitches::prepareRemoval(int32_t patternIndex, int32_t& otherConnection) {
    ElementPtr combination = editedCombination();
    AElement* removed = patternAt(combination, patternIndex);
    if (removed == nullptr) return true;
    // When the connection itself goes, the pattern it led to loses its offset.
    if (patternTypeOf(removed) == kConnectingType) {
        int32_t idx = patternIndex;
        nextUsablePattern(idx, combination);
        writeLong(patternAt(combination, idx), SEW_CHANGE_PATTERN_OFFSET_X, 0);
        writeLong(patternAt(combination, idx), SEW_CHANGE_PATTERN_OFFSET_Y, 0);
        return true;
    }
    int32_t previous = -1;
    int32_t i = patternIndex;
    findGroupMarkerForward(i, combination);
    if (patternTypeOf(patternAt(combination, i)) == kConnectingType) previous = i;
    const int32_t x = propertyLong(removed, SEW_CHANGE_PATTERN_OFFSET_X, 0);
    const int32_t y = propertyLong(removed, SEW_CHANGE_PATTERN_OFFSET_Y, 0);
    int32_t j = patternIndex;
    nextUsablePattern(j, combination);
    if (patternTypeOf(patternAt(combination, j)) == kConnectingType) {
        otherConnection = previous;
        previous = j;
        nextUsablePattern(j, combination);
    }
    if (AElement* neighbour = patternAt(combination, j); neighbour != nullptr) {
        int32_t newX = 0;
        int32_t newY = 0;
        if (ParameterPtr px = neighbour->getProperty(SEW_CHANGE_PATTERN_OFFSET_X); hasValue(px)) {
            // The neighbour takes over the removed pattern's offset and so keeps its place: 2000
            // on the removed pattern and 500 on the neighbour give 2500.
            newX = longOf(px, 0) + x;
            writeLong(neighbour, SEW_CHANGE_PATTERN_OFFSET_X, newX);
        }
        if (ParameterPtr py = neighbour->getProperty(SEW_CHANGE_PATTERN_OFFSET_Y); hasValue(py)) {
            newY = longOf(py, 0) + y;
            writeLong(neighbour, SEW_CHANGE_PATTERN_OFFSET_Y, newY);
        }
        if (AElement* connection = patternAt(combination, previous); connection != nullptr)
            updateConnection(newX, newY, connection, previous, 0, 0);
    }
    return true;
}

}  // namespace USP
