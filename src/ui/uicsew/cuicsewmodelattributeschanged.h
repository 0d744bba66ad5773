#pragma once
// Active while some attribute of the current pattern differs from its default: the stitch plate
// and needle, balance, mirror, user settings, elongation, offsets and repeats, tested in a fixed
// order. It tells its observers of every notice of its ids and works the answer out afresh each
// time it is asked. One instance for the program, made by its getter.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pari/cmsgparparameterchanged.h"
#include "uif/cuifpresentationmodel.h"

namespace UICSew {

class CUICSewModelAttributesChanged : public UIF::CUIFPresentationModel,
                                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // How a parameter is compared with its default.
    enum class ECompare {
        Approx,            // as floats, differing by 0.0001 or more
        Exact,             // as floats
        Bool,              // as booleans
        Text,              // as strings
        PresserPressure,   // exact while a change-request receiver exists, else more than 5 apart
        UserSettings,      // changed when set in single mode
        SecuringStitches,  // exact, outside the stitch-regulator sub-modes
        PatternRepeat,     // exact, in single mode
        CombinationRepeat  // exact, in combination mode
    };
    struct CRow {
        int32_t id;
        ECompare compare;
    };

    static constexpr int32_t kModeIsCombination = 81;

    CUICSewModelAttributesChanged();
    ~CUICSewModelAttributesChanged() override;

    // The one instance, made on the first call on the thread that is to receive its notices.
    static CUICSewModelAttributesChanged* getAttributesChangedModel();

    bool isActive() override;
    bool isSelected() override { return false; }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

    // The first row that counts as changed makes the answer true.
    static bool anyChanged(const std::vector<CRow>& rows);
    static bool changed(const CRow& row);

private:
    static inline CUICSewModelAttributesChanged* instance_ = nullptr;
};

}  // namespace UICSew
