// A table as plain texts, the form in which tabular results (the cut list's
// parts and elements) reach a page: the page layer sets them, it does not
// need to know what they mean.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvane::paper {

struct TextTable {
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;  // a short row leaves its last cells empty
    std::vector<bool> rightAligned;              // per column: numbers align on the right
    // Per column: prose, which a page may wrap between words. Every other
    // cell is set on one line; a missing entry is false.
    std::vector<bool> wraps;
    // Per cell, the number its text writes, by which a window sorts the
    // column (a blank's length, a fraction of an inch); none where the cell
    // holds no number. Rows as `rows`.
    std::vector<std::vector<std::optional<double>>> sortKeys;

    struct Cell {
        Cell() = default;
        Cell(std::string cellText, std::optional<double> cellNumber = std::nullopt)  // NOLINT
            : text(std::move(cellText)), number(cellNumber)
        {
        }
        Cell(const char* cellText) : text(cellText) {}  // NOLINT

        std::string text;
        std::optional<double> number;
    };
    // Appends a row of texts with their numbers.
    void addRow(std::vector<Cell> cells)
    {
        std::vector<std::string>& texts = rows.emplace_back();
        std::vector<std::optional<double>>& numbers = sortKeys.emplace_back();
        for (Cell& cell : cells) {
            texts.push_back(std::move(cell.text));
            numbers.push_back(cell.number);
        }
    }
};

}  // namespace halvane::paper
