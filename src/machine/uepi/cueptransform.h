#pragma once
// A 2D affine transformation with the size factors it applies to a design.

namespace UEPI {

struct CUepTransform {
    double m11 = 1.0;
    double m12 = 0.0;
    double tx = 0.0;
    double m21 = 0.0;
    double m22 = 1.0;
    double ty = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;

    double getDeterminant() const { return m11 * m22 - m12 * m21; }
    // A singular transformation stays unchanged.
    CUepTransform invert();
    void translate(int dx, int dy);
    // this = this x other: other is applied first.
    void multiply(const CUepTransform& other);
    // Turns about (cx, cy) after this transformation.
    void rotate(int cx, int cy, double degrees);
    // Scales about the origin after this transformation; replaces the factors.
    void scale(double sx, double sy);
    // Mirrors about x = cx and/or y = cy before this transformation.
    void mirror(int cx, int cy, bool mirrorX, bool mirrorY);
    void map(double x, double y, double& outX, double& outY) const {
        outX = m11 * x + m12 * y + tx;
        outY = m21 * x + m22 * y + ty;
    }
};

}  // namespace UEPI
