#pragma once
// The patterns last sewn, newest first and without duplicates, each with its catalogue identity,
// thumbnail and the stitch settings the user had changed for it; kept in "sewhistory.bin" in the
// working folder, which is read on first use and written whole after every pattern added. As a
// value model its value is the chosen entry; choosing one selects the pattern again, and its
// settings are sent once after it has been loaded. UI thread only.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "mmu/crcptr.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/creadparamset.h"
#include "pari/crwparamset.h"
#include "pari/paramids.h"
#include "pcc/ccatalognode.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifvaluemodel.h"

namespace UIF {
class CUIFSimpleTextProvider;
class CUIFStreamedBitmapProvider;
}  // namespace UIF

namespace UICSew {

class CUICSewControl;

class CUICSewModelHistory : public UIF::CUIFValueModel,
                            public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr const char* kFileName = "sewhistory.bin";
    static constexpr int32_t kCombinationNumber = PARI::SEW_COMBINATION_NUMBER;
    static constexpr int32_t kThumbnail = PARI::TQX_THUMBNAIL;
    static constexpr int32_t kLabel = PARI::SEW_ELEMENT_COMB_TITLE;  // a stitch's own name
    static constexpr int32_t kPersistentObjectId = PARI::TQX_PERSISTENT_OBJECT_ID;
    static constexpr int32_t kAllowedInCombinationMode = PARI::SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE;
    static constexpr int32_t kHasSidewayMotion = PARI::SEW_PATTERN_HAS_SIDEWAY_MOTION;
    static constexpr int32_t kPatternFamilyIndex = PARI::SEW_PATTERN_FAMILY_INDEX;
    static constexpr int32_t kFileVersion = 1;

    // One pattern of the history.
    class CHistoryItem : public UIF::CUIFDefaultPresentationModel {
    public:
        // Keeps the entry ids of the source that have a value; copies the history values given.
        CHistoryItem(CUICSewModelHistory* owner, const PARI::IParameterSet& source, const PARI::IParameterSet* history);
        ~CHistoryItem() override;

        // The thumbnail, white transparent; none without one.
        UIF::IUIFBitmapProvider* bitmap() override;
        // The name its menu shows the pattern by, looked up by its object id; else its number.
        UIF::IUIFTextProvider* textProvider() override;
        // Whether the owner lets patterns be selected.
        bool isEnabled() override;
        // The filter's verdict on the entry.
        bool matchesFilter() { return CUIFDefaultPresentationModel::isEnabled(); }

        // The history parameters as they are now: those the user set, and the family index.
        void captureSettings();

        PARI::CRwParamSet historyValues;
        int32_t objectId = 0;
        PARI::CRwParamSet entryValues;

    private:
        CUICSewModelHistory* owner_;
        UIF::CUIFSimpleTextProvider* text_ = nullptr;
        UIF::CUIFStreamedBitmapProvider* thumbnail_ = nullptr;
    };

    explicit CUICSewModelHistory(CUICSewControl* owner);
    ~CUICSewModelHistory() override;

    // 0 switches the history off.
    void setCapacity(int32_t count) { capacity_ = count; }
    int32_t capacity() const { return capacity_; }
    // The pattern of the node goes to the front, with its settings as they are now.
    void addEntry(const PCC::NodePtr& node);
    // Marks the entry of the pattern just selected; none when it is not in the history.
    void selectByNode(const PCC::NodePtr& node);
    // Sends the chosen entry's settings, once after each choice.
    void applyHistoryValues();
    // An empty handle empties the filter; one with a value sets its condition, one without
    // removes it. Every entry is matched again.
    void updateFilter(const MMU::CRcPtr<PARI::CParameter>& parameter);
    static bool isHistoryParameter(int32_t id);
    static const std::set<int32_t>& historyParameterIds();

    float maximum() override;
    float minimum() override { return 0; }
    float value() override { return static_cast<float>(selectedIndex_); }
    // Chooses the entry at the position and asks the control for its pattern.
    void setValue(float value) override;
    UIF::CUIFPresentationModel* modelForValue(float value) override;

    const std::vector<CHistoryItem*>& entries() const { return entries_; }
    int32_t selectedIndex() const { return selectedIndex_; }

    // The name its menu shows the entry by.
    static std::string menuName(const PCC::CCatalogNode* node);

private:
    // Reads the file while the list is empty and the history is on: a file put in later is read
    // at the next use.
    void load();
    void save();
    CHistoryItem* entryAt(int32_t position) const;

    PARI::CReadParamSet filter_;
    const std::string fileName_ = kFileName;
    bool applied_ = true;
    bool firstLoad_ = true;
    int32_t capacity_ = 0;
    int32_t selectedIndex_ = -1;
    std::vector<CHistoryItem*> entries_;
    CUICSewControl* owner_;
};

}  // namespace UICSew
