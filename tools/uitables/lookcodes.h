#pragma once
// The i-dialog's short look codes (R(S), T(P, S), M, D(P), CLOSE ...), each expanded into the
// state lines of the look table ("S: item; item"), which the look reader then parses.
#include <string>
#include <vector>

namespace uitables {

// The state lines of CODE with its arguments; false with a reason for an unknown code or
// wrong arguments.
bool expandLookCode(const std::string& code, const std::vector<std::string>& args, std::vector<std::string>& lines,
                    std::string& reason);

}  // namespace uitables
