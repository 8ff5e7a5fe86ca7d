// The page view draws each text where the PDF prints it: in the box the core
// measured with Helvetica's widths, with the characters the PDF can show,
// whatever font the system lends the preview.
#include "core/paper/Page.hpp"
#include "core/paper/TextMetrics.hpp"
#include "gui/PageView.hpp"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace halvane {
namespace {

constexpr double kPixelsPerMillimetre = 8;

// The leftmost and rightmost inked columns of the image's rows from `top` to
// `bottom` (mm), in millimetres; nothing inked gives left > right.
std::pair<double, double> InkedColumns(const QImage& image, double top, double bottom)
{
    int left = image.width();
    int right = -1;
    for (int y = int(top * kPixelsPerMillimetre); y < int(bottom * kPixelsPerMillimetre); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left / kPixelsPerMillimetre, (right + 1) / kPixelsPerMillimetre};
}

TEST(PageViewText, StandsInTheBoxTheCoreMeasuredForThePdf)
{
    // Texts whose shown width differs from what a system font would give: a
    // character the PDF shows as "?", and wide and narrow letters.
    const struct {
        const char* text;
        paper::Anchor anchor;
        paper::Weight weight;
    } cases[]{
        {"\u03a9\u03a9\u03a9\u03a9\u03a9\u03a9\u03a9\u03a9", paper::Anchor::End,
         paper::Weight::Regular},
        {"WWWWWW iiiiii MMMM", paper::Anchor::Start, paper::Weight::Bold},
        {"D01 to D12: 123.45 mm", paper::Anchor::Middle, paper::Weight::Regular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        paper::Page page{paper::Paper::A4, paper::Orientation::Portrait, {}};
        const paper::Text text{{100, 30}, 14.0, c.anchor, c.weight, c.text};
        page.primitives.emplace_back(text);
        QImage image(int(210 * kPixelsPerMillimetre), int(60 * kPixelsPerMillimetre),
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(kPixelsPerMillimetre, kPixelsPerMillimetre);
            platform::PaintPage(painter, page);
        }
        const paper::Box box = paper::TextBox(text);
        const auto [left, right] = InkedColumns(image, box.top, box.bottom);
        ASSERT_LT(left, right) << "nothing drawn";
        // Glyphs sit inside their advances, a little in from either end.
        EXPECT_GE(left, box.left - 0.3);
        EXPECT_LE(right, box.right + 0.3);
        EXPECT_GE(right - left, 0.9 * (box.right - box.left));
    }
}

}  // namespace
}  // namespace halvane
