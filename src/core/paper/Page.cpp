/*
 * Checks every primitive of a document before a writer draws it. CheckDocument numbers the pages
 * from 1 and passes each to CheckPage, which numbers its primitives from 1 and visits each one
 * with a new PrimitiveChecker holding both numbers. The checker's overloads test each kind's
 * fields and throw a PaperError at the first bad value, so the primitives after it are not looked
 * at.
 */
#include "core/paper/Page.hpp"

#include "core/paper/PaperError.hpp"

#include <cmath>
#include <initializer_list>
#include <string_view>

namespace halvane::paper {

namespace {

// One checker is made for each primitive, so every message can name its page and its item.
class PrimitiveChecker {
public:
    PrimitiveChecker(std::size_t page, std::size_t primitive) : page_(page), primitive_(primitive)
    {
    }

    void operator()(const Line& line) const
    {
        Finite("line", {line.from.x, line.from.y, line.to.x, line.to.y});
        CheckStroke("line", line.stroke);
    }

    void operator()(const Rectangle& rectangle) const
    {
        Finite("rectangle", {rectangle.topLeft.x, rectangle.topLeft.y});
        NotNegative("rectangle", "size", {rectangle.width, rectangle.height});
        CheckOutline("rectangle", rectangle.stroke, rectangle.fill);
    }

    void operator()(const Circle& circle) const
    {
        Finite("circle", {circle.centre.x, circle.centre.y});
        NotNegative("circle", "radius", {circle.radius});
        CheckOutline("circle", circle.stroke, circle.fill);
    }

    void operator()(const Text& text) const
    {
        Finite("text", {text.position.x, text.position.y});
        // The test is negated so that NaN fails too, because every comparison with NaN is false; a
        // size of exactly 0 also fails.
        if (!(std::isfinite(text.size) && text.size > 0.0)) {
            Fail("text", "a size that is not above zero");
        }
        CheckColour("text", text.colour);
    }

private:
    [[noreturn]] void Fail(std::string_view kind, std::string_view what) const
    {
        // A message reads, for example, "page 2, item 5 (circle) has a radius that is negative or
        // not a finite number".
        throw PaperError("page " + std::to_string(page_) + ", item " + std::to_string(primitive_) +
                         " (" + std::string(kind) + ") has " + std::string(what));
    }

    void Finite(std::string_view kind, std::initializer_list<double> values) const
    {
        for (const double value : values) {
            if (!std::isfinite(value)) {
                Fail(kind, "a coordinate that is not a finite number");
            }
        }
    }

    void NotNegative(std::string_view kind, std::string_view what,
                     std::initializer_list<double> values) const
    {
        for (const double value : values) {
            // A width, height or radius of 0 passes. Only negative values, NaN and infinities
            // fail.
            if (!(std::isfinite(value) && value >= 0.0)) {
                Fail(kind, "a " + std::string(what) + " that is negative or not a finite number");
            }
        }
    }

    void CheckColour(std::string_view kind, const Colour& colour) const
    {
        for (const double component : {colour.red, colour.green, colour.blue}) {
            // The negated range test also rejects NaN, while 0 and 1 themselves pass.
            if (!(component >= 0.0 && component <= 1.0)) {
                Fail(kind, "a colour component outside 0 to 1");
            }
        }
    }

    void CheckStroke(std::string_view kind, const Stroke& stroke) const
    {
        NotNegative(kind, "stroke width", {stroke.width});
        CheckColour(kind, stroke.colour);
        // The count is checked before the lengths, so a pattern of five lengths is refused even
        // when each length is valid.
        if (stroke.dash.size() > 4) {
            Fail(kind, "a dash pattern of more than four lengths");
        }
        for (const double length : stroke.dash) {
            if (!(std::isfinite(length) && length > 0.0)) {
                Fail(kind, "a dash length that is not above zero");
            }
        }
    }

    void CheckOutline(std::string_view kind, const std::optional<Stroke>& stroke,
                      const std::optional<Colour>& fill) const
    {
        // An absent stroke or fill has nothing to check, so a shape with neither still passes.
        if (stroke) {
            CheckStroke(kind, *stroke);
        }
        if (fill) {
            CheckColour(kind, *fill);
        }
    }

    std::size_t page_;
    std::size_t primitive_;
};

}  // namespace

void CheckPage(const Page& page, std::size_t pageNumber)
{
    std::size_t number = 1;
    for (const Primitive& primitive : page.primitives) {
        std::visit(PrimitiveChecker(pageNumber, number), primitive);
        ++number;
    }
}

void CheckDocument(const Document& document)
{
    std::size_t number = 1;
    for (const Page& page : document.pages) {
        CheckPage(page, number);
        ++number;
    }
}

}  // namespace halvane::paper
