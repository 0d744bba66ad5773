#pragma once
// Three designs of one colour each, 20 stitches a design along the rows y 100, 200 and 300.
#include <gtest/gtest.h>

#include <cstdint>

#include "uepi/csimplestitchiterator.h"
#include "uiceby/cuicebycombineddesign.h"

namespace uickelto2_tests {

// Adds the designs to the combined design; to be run on the UI thread.
inline void addThreeOneColourDesigns(UICEby::CUICEbyCombinedDesign& design) {
    for (int32_t y : {100, 200, 300}) {
        auto* stitches = new UEPI::CSimpleStitchIterator();
        UEPI::CStitchIteratorAccess access(stitches);
        for (int32_t x = 0; x < 400; x += 20) stitches->addStitch(static_cast<float>(x), static_cast<float>(y), 0);
        ASSERT_NE(design.addStitchDesign(access), nullptr);
    }
}

}  // namespace uickelto2_tests
