#pragma once
// The words of the UI's text tables: lines without comments, blank-separated words that keep
// quotes, parentheses and brackets together, numbers, tuples, colours and placements, each
// fault thrown with its file and line.
#include <cstdint>
#include <string>
#include <vector>

#include "uickelto2/uikelto2sewtables.h"
#include "uitables.h"

namespace uitables::text {

struct Fault {
    std::string text;
};

[[noreturn]] void fail(const Source& source, int32_t line, const std::string& reason);

struct Line {
    int32_t number;
    int32_t indent;
    std::string text;
};

std::string trim(const std::string& s);
std::vector<Line> linesOf(const Source& source);
std::vector<std::string> splitTop(const std::string& s, char separator);
std::vector<std::string> wordsOf(const std::string& s);
int32_t integer(const Source& source, int32_t line, const std::string& s);
float decimal(const Source& source, int32_t line, const std::string& s);
std::vector<int32_t> tuple(const Source& source, int32_t line, const std::string& s);
std::string unquote(const Source& source, int32_t line, const std::string& s);
uint32_t colourOf(const Source& source, int32_t line, const std::string& s);
UICKelto2::SewPlace placeOf(const Source& source, int32_t line, const std::string& s);
// A C++ literal; bytes outside printable ASCII as octal escapes.
std::string cString(const std::string& s);
std::string hex(uint32_t v);
std::string floatLiteral(float v);

}  // namespace uitables::text
