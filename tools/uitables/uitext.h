#pragma once
// The words of the text tables of data/ui: lines without comments, words, tuples, colours,
// placements and quoted texts, each fault thrown with the file and line.
#include <cstdint>
#include <string>
#include <vector>

#include "uitables.h"

namespace uitables::text {

// A fault with its place: "name:line: reason".
struct Fault {
    std::string text;
};

[[noreturn]] void fail(const Source& source, int32_t line, const std::string& reason);

std::string trim(const std::string& s);

// A line without its comment (from "#" outside quotes) and trailing blanks, with its number and
// indentation; blank lines are left out and tabs refused.
struct Line {
    int32_t number;
    int32_t indent;
    std::string text;
};
std::vector<Line> linesOf(const Source& source);

// Splits at the separator outside quotes, parentheses and brackets.
std::vector<std::string> splitTop(const std::string& s, char separator);
// Words separated by blanks; a quoted text and a parenthesised group each stay one word.
std::vector<std::string> wordsOf(const std::string& s);

int32_t integer(const Source& source, int32_t line, const std::string& s);
// "(a, b, c ...)" as its numbers.
std::vector<int32_t> tuple(const Source& source, int32_t line, const std::string& s);
std::string unquote(const Source& source, int32_t line, const std::string& s);
// "\xHH" in a table's literal stands for the byte HH.
std::string bytesOf(const std::string& s);
// A C++ literal of the text; bytes outside printable ASCII as octal escapes.
std::string cString(const std::string& s);
std::string hex(uint32_t v);

}  // namespace uitables::text
