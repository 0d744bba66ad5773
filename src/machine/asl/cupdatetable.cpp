/*
 * Decides from a stored list of firmware releases whether the foot needs an update and which file
 * to load. Revision texts on both sides become integers, major times 100 plus minor, so the
 * table's "01.07" and the foot's "0107" both compare as 107. Rows come from the factory method and
 * belong to the table, which deletes them when it is cleared or destroyed.
 */
#include "asl/cupdatetable.h"

#include "asl/asltrace.h"
#include "asl/cdqpversionelement.h"
#include "asl/cdqpversions.h"
#include "fatal/assertionfailed.h"
#include "seri/attributes.h"
#include "seri/isercontext.h"

namespace ASL {

namespace {

// The decimal value of the leading digits of a two-character field (0 without).
int32_t field(const std::string& text, size_t at) {
    int32_t value = 0;
    // Stops at the first non-digit or at the end of the text, so "7." gives 7, and a text too
    // short to reach the position gives 0 instead of an access past its end.
    for (size_t i = at; i < at + 2 && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A revision of the table, "01.07": major 0-1, minor 3-4.
int32_t tableNumber(const std::string& revision) { return field(revision, 0) * 100 + field(revision, 3); }

// A version of the foot, "0107": major 0-1, minor 2-3.
int32_t footNumber(const std::string& version) { return field(version, 0) * 100 + field(version, 2); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The row's texts hold every position read, and its file-name characters are digits.
bool isUsable(const CDqpVersionElement& row) {
    const std::string& application = row.getApplicationRevision();
    // Five characters cover index 4, the last one read. Only the application revision must have
    // digits, because its characters go into the file name; the other two are only compared as
    // numbers.
    return application.size() >= 5 && row.getBootloaderRevision().size() >= 5 &&
           row.getHardwareRevision().size() >= 5 && isDigit(application[0]) && isDigit(application[1]) &&
           isDigit(application[3]) && isDigit(application[4]);
}

}  // namespace

// The version record is not owned; it is read anew at each decision, so it must live as long as
// decisions are asked for.
CUpdateTable::CUpdateTable(CDqpVersions* versions) : source_(versions) { TQX_CHECK(versions != nullptr); }

CUpdateTable::~CUpdateTable() { clearVersions(); }

void CUpdateTable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Date", date_);
    SERI::addAttribute(context, "Updatetablerevision", tableRevision_);
    // The table passes itself as the factory for the rows of the collection.
    SERI::addCollection(context, "Versions", versions_, this);
}

SERI::IComplexType* CUpdateTable::create(const std::string& className) {
    // Rows must come from new, because clearVersions releases them with delete.
    if (className == CDqpVersionElement::kClassName) return new CDqpVersionElement;
    return nullptr;
}

bool CUpdateTable::isDownloadNecessary() {
    const std::string& application = source_->getApplicationVersion();
    // An application reported as "Invalid" counts as 0, so a matching row of 00.01 or higher is
    // already newer.
    const int32_t current = application == "Invalid" ? 0 : footNumber(application);
    const int32_t bootloader = footNumber(source_->getBootloaderVersion());
    const int32_t hardware = footNumber(source_->getHardwareRevision());
    for (size_t i = 0; i < versions_.size(); ++i) {
        const CDqpVersionElement& row = *versions_[i];
        // This check must come before the file name is built: substr(3, 2) throws on a text
        // shorter than three characters. The trace counts rows from 1.
        if (!isUsable(row)) {
            trace(TCSI::TL_ERROR, "DqpUpdateTable: row " + std::to_string(i + 1) + " (\"" + row.getHardwareRevision() +
                                      "\", \"" + row.getBootloaderRevision() + "\", \"" + row.getApplicationRevision() +
                                      "\") is skipped");
            continue;
        }
        // The application must be strictly newer, while boot loader and hardware must match
        // exactly. The order of rows matters: with the foot at 0107, a fitting 01.08 listed before
        // 01.10 wins.
        if (tableNumber(row.getApplicationRevision()) > current &&
            tableNumber(row.getBootloaderRevision()) == bootloader &&
            tableNumber(row.getHardwareRevision()) == hardware) {
            const std::string& revision = row.getApplicationRevision();
            // Leaves out the separator at index 2, so "01.10" gives "DQPApplication0110.hex".
            updateFileName_ = "DQPApplication" + revision.substr(0, 2) + revision.substr(3, 2) + ".hex";
            trace(TCSI::TL_INFO, "Update is necessary. Update-File Name= " + updateFileName_);
            return true;
        }
    }
    return false;
}

void CUpdateTable::clearVersions() {
    // The vector is emptied after the deletes, so a later call or the destructor does not delete
    // the same rows again.
    for (CDqpVersionElement* row : versions_) delete row;
    versions_.clear();
}

}  // namespace ASL
