// What a page may hold: anything a writer could not show faithfully is
// refused with the page and item named.
#include "core/paper/Page.hpp"

#include "core/paper/PaperError.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace halvane::paper {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Builds a text item at (10, 10) where only the size varies. At size 10 it is valid and serves as
// the first item on each page.
Primitive TextOfSize(double size)
{
    return Text{{10.0, 10.0}, size, Anchor::Start, Weight::Regular, "x"};
}

TEST(CheckPage, RefusesValuesNoWriterCanShow)
{
    // clang-format off
    const struct { const char* name; Primitive primitive; const char* message; } rows[] = {
        {"NaN line end",     Line{{0, 0}, {kNaN, 1}, Stroke{}},                        "(line) has a coordinate that is not a finite number"},
        {"infinite centre",  Circle{{kInfinity, 0}, 1, Stroke{}, std::nullopt},        "(circle) has a coordinate that is not a finite number"},
        {"negative radius",  Circle{{0, 0}, -1, Stroke{}, std::nullopt},               "(circle) has a radius that is negative or not a finite number"},
        {"negative width",   Rectangle{{0, 0}, -5, 5, Stroke{}, std::nullopt},         "(rectangle) has a size that is negative or not a finite number"},
        {"NaN height",       Rectangle{{0, 0}, 5, kNaN, Stroke{}, std::nullopt},       "(rectangle) has a size that is negative or not a finite number"},
        {"negative stroke",  Line{{0, 0}, {1, 1}, Stroke{-0.1, kBlack, {}}},           "(line) has a stroke width that is negative or not a finite number"},
        {"zero dash",        Line{{0, 0}, {1, 1}, Stroke{0.2, kBlack, {2, 0}}},        "(line) has a dash length that is not above zero"},
        {"long dash",        Line{{0, 0}, {1, 1}, Stroke{0.2, kBlack, {1, 2, 3, 4, 5}}}, "(line) has a dash pattern of more than four lengths"},
        {"fill above one",   Rectangle{{0, 0}, 5, 5, std::nullopt, Colour{0, 1.5, 0}}, "(rectangle) has a colour component outside 0 to 1"},
        {"NaN stroke grey",  Circle{{0, 0}, 1, Stroke{0.2, Grey(kNaN), {}}, std::nullopt}, "(circle) has a colour component outside 0 to 1"},
        {"zero text size",   TextOfSize(0.0),                                          "(text) has a size that is not above zero"},
        {"NaN text size",    TextOfSize(kNaN),                                         "(text) has a size that is not above zero"},
    };
    // clang-format on
    for (const auto& row : rows) {
        Page page;
        // The bad primitive comes second after a valid text, and items are counted from 1. The
        // message therefore names item 2 of page 3, the page number passed to CheckPage, followed
        // by the item's kind in parentheses.
        page.primitives = {TextOfSize(10.0), row.primitive};
        try {
            CheckPage(page, 3);
            ADD_FAILURE() << row.name << ": accepted";
        } catch (const PaperError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("page 3, item 2 ") + row.message)
                << row.name;
        }
    }
}

TEST(CheckPage, AcceptsTheLimits)
{
    Page page;
    // Each value sits at a limit that is still accepted: stroke width 0, grey 1, exactly four dash
    // lengths, a rectangle of size 0, a circle of radius 0, and a text size of 0.1 where 0 is
    // refused.
    page.primitives = {
        Line{{-5, -5}, {500, 500}, Stroke{0.0, Grey(1.0), {0.1, 0.1, 0.1, 0.1}}},
        Rectangle{{0, 0}, 0, 0, std::nullopt, std::nullopt},
        Circle{{0, 0}, 0, Stroke{}, kBlack},
        TextOfSize(0.1),
    };
    // Called without a page number.
    EXPECT_NO_THROW(CheckPage(page));
}

}  // namespace
}  // namespace halvane::paper
