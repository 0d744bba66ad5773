/*
 * Does the arithmetic of rectangles held as four float edges: containment, growth, shifting and
 * union. Since the setters can leave edges swapped, construction, assignment, inflating and the
 * operators put them in order first. contains and include do not, and rely on edges that are
 * already ordered.
 */
#include "usp/cusprect.h"

#include <algorithm>
#include <utility>

namespace USP {

// Any two opposite corners will do: (5,1) and (2,4) give left 2, right 5, bottom 1 and top 4.
CUspRect::CUspRect(const CUspPoint& p1, const CUspPoint& p2) : top_(p2.y), left_(p1.x), right_(p2.x), bottom_(p1.y) {
    normalize();
}

CUspRect::CUspRect(float left, float bottom, float right, float top)
    : top_(top), left_(left), right_(right), bottom_(bottom) {
    normalize();
}

// The copy is put in order even if the source has swapped edges, so the two can then differ.
CUspRect::CUspRect(const CUspRect& other)
    : top_(other.top_), left_(other.left_), right_(other.right_), bottom_(other.bottom_) {
    normalize();
}

CUspRect& CUspRect::operator=(const CUspRect& other) {
    top_ = other.top_;
    left_ = other.left_;
    right_ = other.right_;
    bottom_ = other.bottom_;
    normalize();
    return *this;
}

void CUspRect::normalize() {
    if (right_ < left_) std::swap(left_, right_);
    if (top_ < bottom_) std::swap(bottom_, top_);
}

bool CUspRect::contains(const CUspPoint& point) const {
    return left_ <= point.x && point.x <= right_ && bottom_ <= point.y && point.y <= top_;
}

// The first point of a sequence needs restart. Without it a default rectangle keeps the origin:
// adding (3,4) gives 0 to 3 by 0 to 4.
void CUspRect::include(const CUspPoint& point, bool restart) {
    if (restart) {
        left_ = right_ = point.x;
        bottom_ = top_ = point.y;
        return;
    }
    if (left_ > point.x) left_ = point.x;
    if (right_ < point.x) right_ = point.x;
    if (bottom_ > point.y) bottom_ = point.y;
    if (top_ < point.y) top_ = point.y;
}

// Two opposite corners are enough, whichever way round the edges of the other rectangle are.
void CUspRect::include(const CUspRect& other) {
    include(other.getBottomLeft(), false);
    include(other.getTopRight(), false);
}

void CUspRect::inflate(double dx, double dy) { inflate(dx, dy, dx, dy); }

// Negative amounts shrink and can cross the edges: 0 to 4 with -3 on both sides gives left 3 and
// right 1, which a later normalize turns into 1 to 3.
void CUspRect::inflate(double dl, double db, double dr, double dt) {
    normalize();
    left_ -= static_cast<float>(dl);
    bottom_ -= static_cast<float>(db);
    right_ += static_cast<float>(dr);
    top_ += static_cast<float>(dt);
}

CUspRect& CUspRect::operator+=(const CUspPoint& vector) {
    normalize();
    left_ += vector.x;
    right_ += vector.x;
    bottom_ += vector.y;
    top_ += vector.y;
    return *this;
}

CUspRect& CUspRect::operator-=(const CUspPoint& vector) {
    normalize();
    left_ -= vector.x;
    right_ -= vector.x;
    bottom_ -= vector.y;
    top_ -= vector.y;
    return *this;
}

// Not const, because it orders the edges of this rectangle in place; only the copy is moved.
CUspRect CUspRect::operator+(const CUspPoint& vector) {
    normalize();
    CUspRect moved(*this);
    return moved += vector;
}

CUspRect CUspRect::operator-(const CUspPoint& vector) {
    normalize();
    CUspRect moved(*this);
    return moved -= vector;
}

CUspRect& CUspRect::operator|=(const CUspRect& other) {
    normalize();
    // The other rectangle is const and cannot be put in order here, so both its edges enter each
    // comparison: 0 to 2 united with left 5 and right 3 gives 0 to 5.
    left_ = std::min({left_, other.left_, other.right_});
    right_ = std::max({right_, other.left_, other.right_});
    bottom_ = std::min({bottom_, other.bottom_, other.top_});
    top_ = std::max({top_, other.bottom_, other.top_});
    return *this;
}

CUspRect CUspRect::operator|(const CUspRect& other) {
    normalize();
    CUspRect united(*this);
    return united |= other;
}

}  // namespace USP
