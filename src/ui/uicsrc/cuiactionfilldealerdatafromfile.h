#pragma once
// Fills the dealer data TQX_DEALER_DATA_1 to 4 from the first four non-empty
// lines of a text file on the data card; a missing file is reported in a box.
// The file is outside input: reading stops at the end of the fourth line, and a
// longer line than 255 bytes keeps its first 255.
#include <cstdint>
#include <string>

#include "pari/cmsgparchangeparameter.h"
#include "uici/iuiaction.h"

namespace UICSrc {

class CUIActionFillDealerDataFromFile : public UICI::IUIAction {
public:
    static constexpr int32_t kFirstDealerData = 284;
    static constexpr int32_t kLines = 4;
    static constexpr size_t kMaxLine = 255;

    explicit CUIActionFillDealerDataFromFile(const char* path) : path_(path != nullptr ? path : "") {}
    void performWithValue(float value) override;

private:
    void sendLine(int32_t number, const std::string& line);

    std::string path_;
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender sender_;
};

}  // namespace UICSrc
