#pragma once
// Small text helpers shared by several packages.
#include <list>
#include <string>

namespace VER {

// True when both are null, or both are equal after ASCII lowering.
bool equalsIgnoreCase(const char* a, const char* b);

// Appends the parts of text between the delimiters to parts. Without a delimiter
// the whole text is appended and the answer is false; otherwise the answer is true
// when parts (counting what it held before) now has more than one entry.
bool splitString(const std::string& text, const std::string& delimiter, std::list<std::string>& parts);

// Removes leading and trailing space characters (only ' ').
void trimString(std::string& text);

std::string padLeft(const std::string& text, char fill, std::size_t width);
std::string padRight(const std::string& text, char fill, std::size_t width);

void toLowerInPlace(std::string& text);

}  // namespace VER
