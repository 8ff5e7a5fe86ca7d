// A table as plain texts, the form in which tabular results (the cut list's
// parts and elements) reach a page: the page layer sets them, it does not
// need to know what they mean.
#pragma once

#include <string>
#include <vector>

namespace halvane::paper {

struct TextTable {
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;  // a short row leaves its last cells empty
    std::vector<bool> rightAligned;              // per column: numbers align on the right
    // Per column: prose, which a page may wrap between words. Every other
    // cell is set on one line; a missing entry is false.
    std::vector<bool> wraps;
};

}  // namespace halvane::paper
