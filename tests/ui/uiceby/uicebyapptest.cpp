// The embroidery sub-application's creation: the combined design on the engine's combination and
// the thread charts on it, which load the first thread chart of the archive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ebyappfixture.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"
#include "uiceby/cuicebyapp.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebythreadbrand.h"
#include "uicutil/cuimodelfilecontainer.h"

namespace uiceby_tests {

using CThreadList = UICEby::CUICEbyThreadBrand::CThreadList;

namespace {

std::vector<std::string> codesOf(CThreadList* list) {
    std::vector<std::string> codes;
    for (size_t i = 0; i < list->threadCount(); ++i) codes.push_back(list->threadAt(i)->getNumber());
    return codes;
}

using EbyAppCreation = EbyAppFixture;

}  // namespace

TEST_F(EbyAppCreation, TheThreadChartsOnTheCombinedDesignLoadTheFirstThreadChart) {
    charts(
        {{"Tqx Paint.pch", "7,Tqx Paint,Ochre,,200,150,0\r\n"},
         {"Tqx Poly 40.tch", "101,Tqx Poly 40,Red,,255,0,0\r\n"},
         {"Tqx Cotton 30.tch", "0201,Tqx Cotton 30,Grey,,128,128,128\r\n0202,Tqx Cotton 30,White,,255,255,255\r\n"}});
    ui([&] {
        EbyApp before;
        EXPECT_EQ(before.getCombinedDesign(), nullptr);
        EXPECT_EQ(before.getThreadBrand(), nullptr);
    });
    EbyApp& app = make();
    ui([&] {
        UICEby::CUICEbyThreadBrand* brand = app.getThreadBrand();
        ASSERT_NE(brand, nullptr);
        ASSERT_NE(app.getCombinedDesign(), nullptr);
        EXPECT_EQ(brand->getDesign(), app.getCombinedDesign());
        // The first thread chart as the archive lists its members.
        EXPECT_EQ(brand->getChartListModel()->selectedName(), "tqx cotton 30.tch");
        EXPECT_EQ(codesOf(brand->getThreadList()), (std::vector<std::string>{"201", "202"}));

        // The design is the engine's combination: a layer made current there is followed.
        UICEby::CUICEbyCombinedDesign* design = app.getCombinedDesign();
        auto* stitches = new UEPI::CSimpleStitchIterator();
        UEPI::CStitchIteratorAccess access(stitches);
        for (int x = 0; x < 40; x += 10) stitches->addStitch(static_cast<float>(x), 0, 0);
        ASSERT_NE(design->addStitchDesign(access), nullptr);
        UEPI::IThreadData* thread = design->getStopLayer(0)->getThreadData();
        thread->setBrand("Tqx Cotton 30");
        thread->setNumber("202");
        design->selectStopLayer(0);
        EXPECT_EQ(brand->getThreadList()->value(), 1);
        design->removeAllDesigns();

        // Terminated, the sub-application holds neither.
        app.terminateChildren();
        EXPECT_EQ(app.getCombinedDesign(), nullptr);
        EXPECT_EQ(app.getThreadBrand(), nullptr);
    });
}

TEST_F(EbyAppCreation, WithoutAChartArchiveTheThreadListIsEmpty) {
    EbyApp& app = make();
    ui([&] {
        ASSERT_NE(app.getThreadBrand(), nullptr);
        EXPECT_EQ(app.getThreadBrand()->getChartListModel()->maximum(), -1);
        EXPECT_EQ(app.getThreadBrand()->getThreadList()->threadCount(), 0u);
    });
}

}  // namespace uiceby_tests
