// The archive file list: the members matching a pattern, selection by index and by name, and
// each member's text and icon.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <system_error>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pla/czipfilehandler.h"
#include "support/fileaccess.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "support/uikit.h"
#include "uicutil/cuimodelfilecontainer.h"
#include "uicutiltestsupport.h"
#include "uif/iuifbitmapprovider.h"
#include "uif/iuiftextprovider.h"

namespace uicutil_tests {

using UICUtil::CUIModelFileContainer;

namespace {

// A real PNG of 7 by 3 pixels, so the icon test can tell from the width that this picture was
// decoded. It is turned into a string because the archive helper takes member contents as text.
std::string iconPicture() {
    const std::vector<uint8_t> png = testsupport::encodePng(7, 3, [](int32_t, int32_t) {
        return std::array<uint8_t, 4>{10, 20, 30, 255};
    });
    return std::string(png.begin(), png.end());
}

// Each test makes its lists through make(), which leaves their release to TearDown. No UI thread
// or message delivery is set up here: listing and selecting work directly on the test's own
// thread.
class FileContainer : public ::testing::Test {
protected:
    void SetUp() override {
        // Tqx A has a picture of the same name beside it and Tqx B has none, which decides whether
        // a chart gets an icon. The other members cover further extensions and a name without any.
        dir_.write("AppData/charts.zip", testsupport::storedZip({{"Tqx B.tch", "b"},
                                                                 {"Tqx A.tch", "a"},
                                                                 {"Tqx A.png", iconPicture()},
                                                                 {"Paint.pch", "p"},
                                                                 {"Stones.sch", "s"},
                                                                 {"readme", "no dot"}}));
        // The factory makes the working folder the current one: given back in TearDown (a
        // folder that exists when an earlier test left a removed one current).
        previous_ = testsupport::enterFileAccess(dir_.file("prog"));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
    }
    // Undone in reverse order: the lists go before the archive handler, and the handler before the
    // file access.
    void TearDown() override {
        for (CUIModelFileContainer* list : lists_) list->release();
        zip_.reset();
        testsupport::leaveFileAccess(previous_);
    }
    CUIModelFileContainer* make(const std::string& archive, const std::string& pattern) {
        auto* list = new CUIModelFileContainer(archive, pattern);
        list->retain();
        // Kept here as well as returned, so the list is released even when a failed assertion ends
        // the test early.
        lists_.push_back(list);
        return list;
    }
    static std::vector<std::string> names(CUIModelFileContainer* list) {
        std::vector<std::string> out;
        // maximum() is the last index, not the count, hence the inclusive bound. An empty list
        // reports -1 and the loop does not run.
        for (int32_t i = 0; i <= static_cast<int32_t>(list->maximum()); ++i)
            out.push_back(
                static_cast<CUIModelFileContainer::CFile*>(list->modelForValue(static_cast<float>(i)))->name());
        return out;
    }
    static std::string textOf(UIF::CUIFPresentationModel* model) { return model->textProvider()->text(); }

    testsupport::UiKit kit_;
    std::filesystem::path previous_;
    testsupport::TempDir dir_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
    std::vector<CUIModelFileContainer*> lists_;
};

}  // namespace

TEST_F(FileContainer, ListsTheMatchingMembersAndListsAgainForAnotherPattern) {
    CUIModelFileContainer* list = make("charts.zip", "*.tch");
    Notifications heard;
    list->addObserver(&heard);
    // Lower-case names in byte order, nothing selected.
    EXPECT_EQ(names(list), (std::vector<std::string>{"tqx a.tch", "tqx b.tch"}));
    EXPECT_EQ(list->value(), -1);
    EXPECT_EQ(list->minimum(), 0);
    EXPECT_EQ(list->getPattern(), "*.tch");
    // An index is cut to a whole number, not rounded: 1.7 means row 1, the second of the two
    // charts.
    EXPECT_EQ(static_cast<CUIModelFileContainer::CFile*>(list->modelForValue(1.7f))->path(), "charts.zip|tqx b.tch");
    // With two rows, -1 and 2 lie just outside the list. NAN and 3e9 fit no int32_t, and
    // converting them would be undefined behaviour, so they have to be turned away before any
    // cast.
    for (float outside : {-1.0f, 2.0f, NAN, 3e9f}) EXPECT_EQ(list->modelForValue(outside), nullptr) << outside;

    list->setValue(1);
    EXPECT_EQ(list->selectedName(), "tqx b.tch");
    list->setPattern("*.tch");  // the same pattern keeps list and selection
    EXPECT_EQ(list->value(), 1);
    // The pattern ignores case, so *.SCH finds Stones.sch. Listing again drops the selection to -1
    // but notifies nobody, which is why the count below stays at 1.
    list->setPattern("*.SCH");
    EXPECT_EQ(names(list), (std::vector<std::string>{"stones.sch"}));
    EXPECT_EQ(list->value(), -1);
    EXPECT_EQ(heard.count, 1);  // only the setValue
    list->removeObserver(&heard);
}

// The observer hears three changes: the name found, the 5.9 and the NAN. The name that is not
// found keeps the old selection and adds no notification.
TEST_F(FileContainer, SelectsByIndexOrByNameRegardlessOfCase) {
    CUIModelFileContainer* list = make("charts.zip", "*.tch");
    Notifications heard;
    list->addObserver(&heard);
    EXPECT_TRUE(list->selectByName("TQX B.TCH"));
    EXPECT_EQ(list->value(), 1);
    EXPECT_EQ(list->selectedPath(), "charts.zip|tqx b.tch");
    EXPECT_FALSE(list->selectByName("tqx c.tch"));
    EXPECT_EQ(list->value(), 1);
    EXPECT_EQ(heard.count, 1);
    // A value past the end is stored and selects nothing.
    list->setValue(5.9f);
    EXPECT_EQ(list->value(), 5);
    EXPECT_EQ(list->selectedFile(), nullptr);
    EXPECT_EQ(list->selectedName(), "");
    EXPECT_EQ(list->selectedPath(), "");
    // Not a number becomes -1, the value that means nothing is selected.
    list->setValue(NAN);
    EXPECT_EQ(list->value(), -1);
    EXPECT_EQ(heard.count, 3);
    list->removeObserver(&heard);
}

// Both cases give an empty list and no error: the maximum of -1 lies below the minimum of 0, and
// row 0 yields no model even after it has been selected.
TEST_F(FileContainer, AMissingArchiveOrAnUnmatchedPatternListsNothing) {
    for (const auto& [archive, pattern] :
         std::vector<std::pair<std::string, std::string>>{{"absent.zip", "*.tch"}, {"charts.zip", "*.exp"}}) {
        CUIModelFileContainer* list = make(archive, pattern);
        EXPECT_EQ(list->maximum(), -1) << archive << pattern;
        EXPECT_EQ(list->modelForValue(0), nullptr);
        list->setValue(0);
        EXPECT_EQ(list->selectedFile(), nullptr);
    }
}

TEST_F(FileContainer, AFileShowsItsNameWithoutTheChartExtensionOrItsIcon) {
    CUIModelFileContainer* list = make("charts.zip", "");
    // paint.pch, readme, stones.sch, tqx a.png, tqx a.tch, tqx b.tch
    ASSERT_EQ(list->maximum(), 5);
    // One expected row: its index in the sorted list, the text it shows and whether it has an
    // icon. Rows 0 and 5 lose .pch and .tch, while row 2 keeps .sch.
    struct Case {
        int32_t index;
        const char* text;
        bool icon;
    };
    for (const Case& c :
         {Case{0, "paint", false}, Case{1, "readme", false}, Case{2, "stones.sch", false}, Case{5, "tqx b", false}}) {
        UIF::CUIFPresentationModel* file = list->modelForValue(static_cast<float>(c.index));
        // The icon is asked for before the text on purpose: a member without a picture goes on
        // showing its name after the question.
        EXPECT_EQ(file->bitmap() != nullptr, c.icon) << c.index;
        EXPECT_EQ(textOf(file), c.text) << c.index;
    }
    // Until its icon is asked for, the chart with a picture shows its name; afterwards only
    // the (empty) status.
    UIF::CUIFPresentationModel* withIcon = list->modelForValue(4);
    EXPECT_EQ(textOf(withIcon), "tqx a");
    UIF::IUIFBitmapProvider* icon = withIcon->bitmap();
    ASSERT_NE(icon, nullptr);
    // A second call returns the same provider, so callers may ask repeatedly without a new icon
    // being made each time.
    EXPECT_EQ(withIcon->bitmap(), icon);
    ASSERT_NE(icon->pegBitmap(), nullptr);
    EXPECT_EQ(icon->pegBitmap()->width, 7);
    EXPECT_EQ(textOf(withIcon), "");
}

}  // namespace uicutil_tests
