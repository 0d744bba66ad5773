/*
 * Reads a text file byte by byte and sends its lines as string parameters with consecutive ids.
 * performWithValue does the splitting and counting, and sendLine turns each line's number into an
 * id. A file that can't be opened ends in a message box and sends nothing.
 */
#include "uicsrc/cuiactionfilldealerdatafromfile.h"

#include <cstdio>
#include <memory>

#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uicsrc/uicsrctrace.h"
#include "uicutil/iuiwinmsgbox.h"

namespace UICSrc {

namespace {

constexpr int32_t kTextMessage = 0;

}  // namespace

void CUIActionFillDealerDataFromFile::performWithValue(float) {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    std::unique_ptr<FSAI::IReader> reader(files != nullptr ? files->openReader(false, path_) : nullptr);
    if (!reader || !reader->isGood()) {
        // Only the part after the last backslash is shown; a path without one is shown whole.
        const size_t backslash = path_.rfind('\\');
        const std::string name = backslash == std::string::npos ? path_ : path_.substr(backslash + 1);
        char text[200];
        std::snprintf(text, sizeof text, "File %s not found!", name.c_str());
        UICUtil::IUIWinMsgBox::requestBox(kTextMessage, text, UICUtil::IUIWinMsgBox::ParameterPtr());
        return;
    }
    std::string line;
    bool cut = false;
    int32_t number = 0;
    char byte = 0;
    while (number < kLines) {
        if (reader->read(&byte, 1) != 1) {
            // The end of the file ends the last line, also an empty one.
            sendLine(++number, line);
            break;
        }
        // Blank lines take no number, so CR LF counts as one break: "A\r\n\r\nB" gives A as 1 and
        // B as 2.
        if (byte == '\n' || byte == '\r') {
            if (line.empty()) continue;
            sendLine(++number, line);
            line.clear();
            cut = false;
        } else if (line.size() < kMaxLine) {
            line.push_back(byte);
        } else if (!cut) {
            // The flag limits the warning to one per line; the excess bytes are dropped.
            cut = true;
            trace(TCSI::TL_WARNING, "dealer data line " + std::to_string(number + 1) + " cut to 255 bytes");
        }
    }
}

void CUIActionFillDealerDataFromFile::sendLine(int32_t number, const std::string& line) {
    sender_.send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(kFirstDealerData + number - 1), new PARI::CVariant(line))));
}

}  // namespace UICSrc
