// Thread charts: reading chart lines, the number entry, giving threads to stop layers, mapping
// all layers to their nearest threads and following the current layer's chart and thread.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <system_error>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pla/czipfilehandler.h"
#include "support/fileaccess.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"
#include "threaddesignfake.h"
#include "uiceby/cuicebythreadbrand.h"
#include "uiceby/iuiebythreaddesign.h"
#include "uicutil/cuimodelfilecontainer.h"
#include "uif/cuifmodelcb.h"
#include "uif/iuiftextprovider.h"

namespace uiceby_tests {

using UICEby::CUICEbyThreadBrand;
using CThreadList = UICEby::CUICEbyThreadBrand::CThreadList;
using CThread = UICEby::CUICEbyThreadBrand::CThreadList::CThread;

namespace {

struct ListNotices : UIF::CUIFModelCB {
    int count = 0;
    void modelChanged() override { ++count; }
};

std::string chartText(const std::string& brand, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        const size_t comma = line.find(',');
        text += line.substr(0, comma) + "," + brand + line.substr(comma) + "\r\n";
    }
    return text;
}

class ThreadBrand : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.file("AppData"));
        // The factory makes the working folder the current one: given back in TearDown (a
        // folder that exists when an earlier test left a removed one current).
        previous_ = testsupport::enterFileAccess(dir_.file("prog"));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
    }
    void TearDown() override {
        if (brand_) brand_->terminate();
        zip_.reset();
        testsupport::leaveFileAccess(previous_);
    }
    void archive(const std::vector<std::pair<std::string, std::string>>& members) {
        dir_.write("AppData/EmbroideryThreadCharts.zip", testsupport::storedZip(members));
    }
    // The usual archive: two thread charts, a paint chart and a stone chart.
    void charts() {
        archive(
            {{"Tqx Poly 40.tch", chartText("Tqx Poly 40", {"1,Red,,255,0,0", "2,Blue,,0,0,255"})},
             {"Iso 40.tch", chartText("Iso 40", {"10,Black,,0,0,0", "20,White,,255,255,255", "12,Grey,,128,128,128"})},
             {"Paint.pch", chartText("Paint", {"7,Ochre,,200,150,0"})},
             {"Stones.sch", chartText("Stones", {"5,Crystal SS10,,250,250,250", "6,Jet SS12,,10,10,10"})}});
    }
    CThreadList* make() {
        brand_ = new CUICEbyThreadBrand(&design_);
        EXPECT_TRUE(brand_->create());
        return brand_->getThreadList();
    }
    static std::vector<std::string> codes(CThreadList* list) {
        std::vector<std::string> out;
        for (size_t i = 0; i < list->threadCount(); ++i) out.push_back(list->threadAt(i)->getNumber());
        return out;
    }
    static void load(CThreadList* list, const std::string& text) {
        ChartReader reader(text);
        list->load(&reader);
    }

    std::filesystem::path previous_;
    testsupport::TempDir dir_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
    ChartDesign design_;
    CUICEbyThreadBrand* brand_ = nullptr;
};

}  // namespace

TEST_F(ThreadBrand, AChartLineGivesCodeBrandNameAndColour) {
    struct Case {
        const char* line;
        bool valid;
        const char* code;
        const char* name;
        int red, green, blue;
    };
    const std::vector<Case> cases = {
        {"0012,Brand,Snow White,x,255,250,250", true, "12", "Snow White", 255, 250, 250},
        {"1,Brand,Six,x,1,2", false, "", "", 0, 0, 0},
        {"3,Brand,Nine,x,1,2,3,4,5", true, "3", "Nine", 1, 2, 3},
        {"000,Brand,Zero,,300,,-1", true, "", "Zero", 44, 0, 255},         // low eight bits; empty is 0
        {"7,Brand,Blanks, , 12abc,+5,x9", true, "7", "Blanks", 12, 5, 0},  // read as by %d
        {"8,Brand,Huge,,99999999999,-99999999999,4294967296", true, "8", "Huge", 255, 0, 255},  // saturated
    };
    for (const Case& c : cases) {
        auto* thread = new CThread();
        thread->retain();
        EXPECT_EQ(thread->parse(c.line), c.valid) << c.line;
        if (c.valid) {
            EXPECT_STREQ(thread->getNumber(), c.code) << c.line;
            EXPECT_STREQ(thread->getBrand(), "Brand") << c.line;
            EXPECT_STREQ(thread->getName(), c.name) << c.line;
            EXPECT_EQ(thread->getRed(), c.red) << c.line;
            EXPECT_EQ(thread->getGreen(), c.green) << c.line;
            EXPECT_EQ(thread->getBlue(), c.blue) << c.line;
        }
        thread->release();
    }
}

TEST_F(ThreadBrand, TheLabelIsCodeAndNameCutToItsBuffer) {
    auto* thread = new CThread();
    thread->retain();
    ASSERT_TRUE(thread->parse("0012,Brand,Snow White,x,255,250,250"));
    EXPECT_STREQ(thread->textProvider()->text(), "12. Snow White");
    auto* longOne = new CThread();
    longOne->retain();
    ASSERT_TRUE(longOne->parse(std::string(150, '1') + ",B," + std::string(300, 'n') + ",,1,2,3"));
    const std::string label = longOne->textProvider()->text();
    EXPECT_EQ(label, std::string(150, '1') + ". " + std::string(CThread::kLabelSize - 153, 'n'));
    thread->release();
    longOne->release();
}

TEST_F(ThreadBrand, LoadingSplitsLinesAtEitherEndByteAndCutsLongLines) {
    archive({});
    CThreadList* list = make();
    ListNotices heard;
    list->addObserver(&heard);
    const std::string longName(600, 'x');
    // A line cut at 499 characters before its seventh field is dropped; one whose colour is
    // cut keeps the part before the cut.
    const std::string cutColour = "4,B," + std::string(487, 'y') + ",,1,2,345";
    load(list,
         "1,B,a,,1,1,1\n\n2,B,b,,2,2,2\r3,B,c,,3,3,3\r\n5,B," + longName + ",,1,2,3\n" + cutColour + "\n6,B,e,,6,6,6");
    EXPECT_EQ(codes(list), (std::vector<std::string>{"1", "2", "3", "4", "6"}));
    EXPECT_EQ(list->threadAt(3)->getBlue(), 34);
    EXPECT_EQ(list->maximum(), 4);
    EXPECT_EQ(list->value(), -1);
    EXPECT_EQ(heard.count, 2);  // emptied, then filled
    // A missing chart keeps the threads.
    list->load(nullptr);
    EXPECT_EQ(list->threadCount(), 5u);
    EXPECT_EQ(heard.count, 2);
    EXPECT_EQ(list->modelForValue(4), list->threadAt(4));
    for (float outside : {-1.0f, 5.0f, NAN}) EXPECT_EQ(list->modelForValue(outside), nullptr);
    list->removeObserver(&heard);
}

TEST_F(ThreadBrand, TheNumberEntryFindsAThreadByItsCode) {
    archive({});
    CThreadList* list = make();
    load(list, chartText("B", {"0012,Snow,,1,1,1", "7,Seven,,2,2,2", "12,Again,,3,3,3"}));
    design_.layers.push_back(std::make_unique<ChartLayer>(9, 9, 9));
    design_.current = 0;
    struct Case {
        const char* typed;
        int32_t selected;
    };
    // 012 is read as the number 12; a number beyond 32 bits finds nothing.
    for (const Case& c : {Case{"12", 0}, Case{"7", 1}, Case{"012", 0}, Case{"99", -1}, Case{"12.9", 0},
                          Case{"99999999999", -1}, Case{"-7", -1}}) {
        list->getTextModel()->setText(c.typed);
        EXPECT_EQ(list->value(), c.selected) << c.typed;
        EXPECT_EQ(list->isActive(), c.selected >= 0) << c.typed;
    }
    EXPECT_EQ(list->findThreadByCode("012"), -1);  // codes compare byte for byte
    EXPECT_EQ(design_.given, 0);                   // typing changes no layer
}

TEST_F(ThreadBrand, ChoosingAThreadGivesItToTheCurrentLayer) {
    archive({});
    CThreadList* list = make();
    load(list, chartText("Tqx", {"5,Rose 5,,200,20,40", "6,Sky,,20,40,200"}));
    design_.layers.push_back(std::make_unique<ChartLayer>(0, 0, 0, "Old", "1", "Name"));
    design_.layers.push_back(std::make_unique<ChartLayer>(0, 0, 0, "Old", "2"));
    design_.current = 1;
    list->getTextModel()->setText("5");
    list->setValue(1);
    EXPECT_EQ(list->value(), 1);
    EXPECT_STREQ(list->getTextModel()->text(), "");
    const ChartThread& given = design_.layer(1).thread;
    EXPECT_EQ(std::vector<int>({given.red, given.green, given.blue}), std::vector<int>({20, 40, 200}));
    EXPECT_EQ(given.brand, "Tqx");
    EXPECT_EQ(given.number, "6");
    EXPECT_EQ(design_.layer(0).thread.brand, "Old");
    // Outside the list the index is kept and nothing is given.
    list->setValue(2);
    EXPECT_EQ(list->value(), 2);
    EXPECT_EQ(design_.given, 1);
}

TEST_F(ThreadBrand, MappingGivesEachLayerOfTheCurrentKindItsNearestThread) {
    archive({});
    CThreadList* list = make();
    // Two threads at the same distance from grey 100: the earlier one wins.
    load(list, chartText("Tqx", {"1,Below,,100,90,100", "2,Above,,100,110,100", "3,Red,,250,0,0", "4,Blue,,0,0,250"}));
    design_.layers.push_back(std::make_unique<ChartLayer>(240, 10, 5, "Other"));
    design_.layers.push_back(std::make_unique<ChartLayer>(100, 100, 100, "Other"));
    design_.layers.push_back(std::make_unique<ChartLayer>(10, 10, 240, "Tqx"));  // already of the chart's brand
    design_.layers.push_back(std::make_unique<ChartLayer>(240, 0, 0, "Other", "", "<paint"));
    design_.current = 1;
    list->mapAllDesignStopLayers(true);
    EXPECT_EQ(design_.layer(0).thread.number, "3");
    EXPECT_EQ(design_.layer(1).thread.number, "1");
    EXPECT_EQ(design_.layer(1).thread.brand, "Tqx");
    EXPECT_EQ(design_.layer(2).thread.number, "");  // kept its own
    EXPECT_EQ(design_.layer(3).thread.number, "");  // a painting layer is of another kind
    EXPECT_EQ(list->value(), 0);                    // the current layer's thread
    // Without the brand rule every layer of the kind is mapped; through the action the rule holds.
    list->mapAllDesignStopLayers(false);
    EXPECT_EQ(design_.layer(2).thread.number, "4");
    design_.layer(2).thread.setNumber("x");
    CThreadList::CActionMapAllDesignStopLayers* action = list->createActionMapAllDesignStopLayers();
    action->retain();
    action->performWithValue(3);
    EXPECT_EQ(design_.layer(2).thread.number, "x");
    action->release();
}

TEST_F(ThreadBrand, StoneLayersOfAnySizeAreOneKind) {
    archive({});
    CThreadList* list = make();
    load(list, chartText("Stones", {"5,Crystal SS10,,250,250,250", "6,Jet SS12,,10,10,10"}));
    design_.layers.push_back(std::make_unique<ChartLayer>(0, 0, 0, "", "", "<stone SS10"));
    design_.layers.push_back(std::make_unique<ChartLayer>(255, 255, 255, "", "", "<stone SS16"));
    design_.layers.push_back(std::make_unique<ChartLayer>(255, 255, 255, "", "", "plain"));
    design_.current = 0;
    list->mapAllDesignStopLayers(false);
    EXPECT_EQ(design_.layer(0).thread.number, "6");
    EXPECT_EQ(design_.layer(1).thread.number, "5");
    EXPECT_EQ(design_.layer(2).thread.number, "");
    // Without a current layer only standard layers are mapped.
    design_.current = -1;
    list->mapAllDesignStopLayers(false);
    EXPECT_EQ(design_.layer(2).thread.number, "5");
}

TEST_F(ThreadBrand, CreationLoadsTheFirstThreadChart) {
    charts();
    CThreadList* list = make();
    UICUtil::CUIModelFileContainer* charts = brand_->getChartListModel();
    EXPECT_EQ(charts->maximum(), 1);
    EXPECT_EQ(charts->value(), 0);
    EXPECT_EQ(charts->selectedName(), "iso 40.tch");
    EXPECT_EQ(codes(list), (std::vector<std::string>{"10", "20", "12"}));
    // Choosing another chart loads it.
    charts->setValue(1);
    EXPECT_EQ(codes(list), (std::vector<std::string>{"1", "2"}));
}

TEST_F(ThreadBrand, AnEmptyArchiveListsNothingAndMapsNothing) {
    archive({{"readme.txt", "no charts"}});
    CThreadList* list = make();
    design_.layers.push_back(std::make_unique<ChartLayer>(1, 2, 3, "Old"));
    design_.current = 0;
    EXPECT_EQ(brand_->getChartListModel()->maximum(), -1);
    EXPECT_EQ(list->threadCount(), 0u);
    list->mapAllDesignStopLayers(false);
    design_.select(0);
    EXPECT_EQ(design_.given, 0);
    EXPECT_EQ(list->value(), -1);
}

TEST_F(ThreadBrand, TheListFollowsTheBrandAndCodeOfTheCurrentLayer) {
    charts();
    CThreadList* list = make();  // Iso 40 loaded
    struct Case {
        const char* brand;
        const char* code;
        int32_t selected;
    };
    // The brand matches regardless of case, or as the exact start of the chart's brand; a
    // layer without a brand matches any chart.
    for (const Case& c : {Case{"Iso", "12", 2}, Case{"iso 40", "20", 1}, Case{"iso", "12", -1}, Case{"", "10", 0},
                          Case{"Iso 40", "99", -1}}) {
        design_.current = -1;
        list->setValue(0);  // a selection to lose
        design_.layers.clear();
        design_.layers.push_back(std::make_unique<ChartLayer>(0, 0, 0, c.brand, c.code));
        design_.current = 0;
        list->followCurrentStopLayer(false);
        EXPECT_EQ(list->value(), c.selected) << c.brand;
    }
    EXPECT_EQ(brand_->getChartListModel()->selectedName(), "iso 40.tch");
}

TEST_F(ThreadBrand, ALayerChangeSwitchesToTheChartOfItsKindAndBrand) {
    charts();
    CThreadList* list = make();
    design_.layers.push_back(std::make_unique<ChartLayer>(0, 0, 0, "Tqx Poly 40", "2"));
    design_.layers.push_back(std::make_unique<ChartLayer>(0, 0, 0, "Paint", "7", "<paint"));
    design_.layers.push_back(std::make_unique<ChartLayer>(0, 0, 0, "Nobody", "6", "<stone SS12"));
    design_.layers.push_back(std::make_unique<ChartLayer>(0, 0, 0, "Nobody", "10"));
    UICUtil::CUIModelFileContainer* charts = brand_->getChartListModel();
    struct Case {
        int32_t layer;
        const char* pattern;
        const char* chart;
        int32_t selected;
    };
    // A brand without a chart keeps the chart loaded before (after a change of kind, the
    // first of that kind) and selects nothing.
    for (const Case& c :
         {Case{0, "*.tch", "tqx poly 40.tch", 1}, Case{1, "*.pch", "paint.pch", 0}, Case{2, "*.sch", "stones.sch", -1},
          Case{3, "*.tch", "iso 40.tch", -1}, Case{0, "*.tch", "tqx poly 40.tch", 1}}) {
        design_.select(c.layer);
        EXPECT_EQ(charts->getPattern(), c.pattern) << c.layer;
        EXPECT_EQ(charts->selectedName(), c.chart) << c.layer;
        EXPECT_EQ(list->value(), c.selected) << c.layer;
    }
    // With a painting layer current, mapping changes only painting layers.
    design_.select(1);
    design_.layer(1).thread.brand = "Old";
    design_.layer(0).thread.brand = "Old";
    list->mapAllDesignStopLayers(true);
    EXPECT_EQ(design_.layer(1).thread.brand, "Paint");
    EXPECT_EQ(design_.layer(0).thread.brand, "Old");
}

}  // namespace uiceby_tests
