#include "usp/cdefaulterrortable.h"

namespace USP {

namespace {

CDefaultErrorTable* errorTableInstance = nullptr;

struct CRow {
    int32_t code;
    const char* text;
};

constexpr CRow kErrors[] = {
    {1, "This file cannot be loaded"},
    {2, "This file cannot be saved"},
    {3, "This file cannot be edited"},
    {4, "Invalid edit-state"},
    {5, "Invalid arguments supplied in edit-command"},
    {6, "The edit command failed"},
    {7, "This file cannot be processed"},
    {8, "The geometrical reference information in this file is not valid"},
    {9, "A segment needs at least 2 actions"},
    {10, "A pattern needs at least 1 segment"},
    {11, "Invalid combination child count"},
    {13, "Invalid design-scale-restriction in x-direction"},
    {14, "Invalid design-scale-restriction in y-direction"},
    {15, "Invalid actuator-scale-restriction in x-direction"},
    {16, "Invalid actuator-scale-restriction in y-direction"},
    {17, "Invalid machine-range in x-direction"},
    {18, "Invalid machine-range in y-direction"},
    {19, "Invalid constellation-range (from presser-foot, needle and stitchplate) in x-direction"},
    {20, "Fatal scale restriction in x-direction"},
    {21, "Fatal scale restriction in y-direction"},
    {22, "Cannot have more than one pattern in single mode"},
    {23, "Invalid snapshot request"},
    {24, "Invalid request, because the processor is not set up"},
    {25, "Invalid request, because the processor is not initialized (no valid combination!?)"},
    {26, "Invalid request, because the combination is not processed."},
    {27, "Invalid rewind request"},
    {28, "Not all properties needed for LMS are found."},
    {29, "The sewing mode is inconsistent."},
    {30, "Invalid sewing mode for snapshot"},
    {31, "The geometry of all segments in a buttonhole must be defined using references at least in x-direction"},
    {32, "The owner of a referenced property cannot be found"},
    {33, "The control link of a referenced property cannot be found"},
    {34, "Invalid request, because the element is not processed."},
    {35, "Segments with satin-elongation need an even number of actions"},
    {36, "Memory is low for CVariant"},
    {37, "Memory is empty for CVariant"},
    {38, "Memory is low for CParameter"},
    {39, "Memory is empty for CParameter"},
    {40, "Memory is low for CCommand"},
    {41, "Memory is empty for CCommand"},
    {42, "Memory is low for CAction"},
    {43, "Memory is empty for CAction"},
    {44, "Memory is low for CSegment"},
    {45, "Memory is empty for CSegment"},
    {46, "Memory is low for CPattern"},
    {47, "Memory is empty for CPattern"},
    {48, "Memory is low for CCombination"},
    {49, "Memory is empty for CCombination"},
    {50, "Operation failed due to lack of memory"},
    {51,
     "Geometry of a segment and its functionality in X-direction are inconsistent. Cannot determine scaling "
     "behaviour."},
    {52,
     "Geometry of a segment and its functionality in Y-direction are inconsistent. Cannot determine scaling "
     "behaviour."},
    {53,
     "Geometry of a pattern and its functionality in X-direction are inconsistent. Cannot determine scaling "
     "behaviour."},
    {54,
     "Geometry of a pattern and its functionality in Y-direction are inconsistent. Cannot determine scaling "
     "behaviour."},
    {55, "The combination supplied cannot be used for securing stitches."},
    {56, "The combination contains at least one misplaced subdivider."},
    {57, "Owner with reference dependency to this element found"},
};

constexpr CRow kWarnings[] = {
    {1, "This file cannot be reset completely"},
    {2, "A missing default property was added"},
    {3, "Cannot determine machine-range"},
    {4, "Cannot determine constellation-range (from presser-foot, needle and stitchplate)"},
    {5, "Cannot determine sewable range"},
    {6, "Rewind cannot be done completely"},
    {7, "Cannot necessarily fade in time under all circumstances"},
    {8, "An invalid property is ignored"},
    {9, "A command update is only possible, if the processor is positioned on an action."},
    {10, "Coordinates in X-direction are ignored for securing stitches."},
};

const std::string& unknownError() {
    static const std::string* text = new std::string("unknown error");
    return *text;
}

const std::string& unknownWarning() {
    static const std::string* text = new std::string("unknown warning");
    return *text;
}

}  // namespace

void CDefaultErrorTable::createInstance() {
    if (errorTableInstance != nullptr) return;
    errorTableInstance = new CDefaultErrorTable();
    errorTableInstance->fill();
}

CDefaultErrorTable* CDefaultErrorTable::getInstance() {
    createInstance();
    return errorTableInstance;
}

void CDefaultErrorTable::deleteInstance() {
    delete errorTableInstance;
    errorTableInstance = nullptr;
}

const std::string& CDefaultErrorTable::getErrorText(int32_t code) {
    auto it = errors_.find(code);
    return it != errors_.end() ? it->second : unknownError();
}

const std::string& CDefaultErrorTable::getWarningText(int32_t code) {
    auto it = warnings_.find(code);
    return it != warnings_.end() ? it->second : unknownWarning();
}

void CDefaultErrorTable::addError(int32_t code, const char* text) { errors_.emplace(code, text); }

void CDefaultErrorTable::addWarning(int32_t code, const char* text) { warnings_.emplace(code, text); }

void CDefaultErrorTable::fill() {
    fillErrors();
    fillWarnings();
}

void CDefaultErrorTable::fillErrors() {
    addError(58, "approval test failed");
    for (const CRow& row : kErrors) addError(row.code, row.text);
}

void CDefaultErrorTable::fillWarnings() {
    for (const CRow& row : kWarnings) addWarning(row.code, row.text);
}

}  // namespace USP
