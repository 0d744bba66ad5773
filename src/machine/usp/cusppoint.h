#pragma once
// Point of the pattern model.
namespace USP {

struct CUspPoint {
    float x = 0.0F;
    float y = 0.0F;
};

}  // namespace USP
