/*
 * Changes a 2D affine matrix in place and keeps the two size factors beside it in step. Mirroring
 * is composed from products before the present mapping, while translation, rotation and scaling
 * act on its result.
 */
#include "uepi/cueptransform.h"

#include <cmath>

namespace UEPI {

CUepTransform CUepTransform::invert() {
    const double d = getDeterminant();
    if (d != 0.0) {
        // The formulas need the old elements, so they read a copy while the fields are
        // overwritten; the size factors start again at 1.
        const CUepTransform o = *this;
        m11 = o.m22 / d;
        m12 = -o.m12 / d;
        m21 = -o.m21 / d;
        m22 = o.m11 / d;
        tx = (o.m12 * o.ty - o.tx * o.m22) / d;
        ty = (o.tx * o.m21 - o.m11 * o.ty) / d;
        scaleX = 1.0;
        scaleY = 1.0;
    }
    return *this;
}

void CUepTransform::translate(int dx, int dy) {
    tx += dx;
    ty += dy;
}

void CUepTransform::multiply(const CUepTransform& o) {
    const CUepTransform t = *this;
    m11 = t.m11 * o.m11 + t.m12 * o.m21;
    m12 = t.m11 * o.m12 + t.m12 * o.m22;
    tx = t.m11 * o.tx + t.m12 * o.ty + t.tx;
    m21 = t.m21 * o.m11 + t.m22 * o.m21;
    m22 = t.m21 * o.m12 + t.m22 * o.m22;
    ty = t.m21 * o.tx + t.m22 * o.ty + t.ty;
    scaleX *= o.scaleX;
    scaleY *= o.scaleY;
}

// With 90 degrees about (10, 0), a point that was mapped to (12, 0) now lands on (10, 2).
void CUepTransform::rotate(int cx, int cy, double degrees) {
    const double r = degrees * 3.141592653589793 / 180.0;
    double c = std::cos(r);
    double s = std::sin(r);
    const double n = std::sqrt(c * c + s * s);
    c /= n;
    s /= n;
    const CUepTransform t = *this;
    m11 = c * t.m11 - s * t.m21;
    m21 = s * t.m11 + c * t.m21;
    m12 = c * t.m12 - s * t.m22;
    m22 = s * t.m12 + c * t.m22;
    tx = cx + c * (t.tx - cx) - s * (t.ty - cy);
    ty = cy + s * (t.tx - cx) + c * (t.ty - cy);
}

void CUepTransform::scale(double sx, double sy) {
    m11 *= sx;
    m12 *= sx;
    tx *= sx;
    m21 *= sy;
    m22 *= sy;
    ty *= sy;
    // A factor of zero or below still enters the matrix, but is recorded as 1: sx = -2 gives
    // scaleX 1.
    scaleX = sx > 0.0 ? sx : 1.0;
    scaleY = sy > 0.0 ? sy : 1.0;
}

void CUepTransform::mirror(int cx, int cy, bool mirrorX, bool mirrorY) {
    if (!mirrorX && !mirrorY) return;
    const double qx = mirrorX ? cx : 0;
    const double qy = mirrorY ? cy : 0;
    const double sx = scaleX;
    const double sy = scaleY;
    CUepTransform toQ;
    toQ.tx = qx;
    toQ.ty = qy;
    CUepTransform flip;
    flip.m11 = mirrorX ? -1.0 : 1.0;
    flip.m22 = mirrorY ? -1.0 : 1.0;
    CUepTransform fromQ;
    fromQ.tx = -qx;
    fromQ.ty = -qy;
    // The last product acts first: with cx = 10, x = 3 becomes -7, then 7, then 17.
    multiply(toQ);
    multiply(flip);
    multiply(fromQ);
    scaleX = sx;
    scaleY = sy;
}

}  // namespace UEPI
