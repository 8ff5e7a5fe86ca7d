/*
 * Turns a Document into PDF bytes with the hpdf library. RenderPdf refuses a document with no
 * pages and runs CheckDocument. A new Writer then sets the info and the fonts, adds each page and
 * draws its primitives in order, turning millimetres from the top left into points from the bottom
 * left. Finally it saves to the library's memory stream and copies the bytes out. The C callback
 * only records errors in error_, and Check turns the first recorded error into a PaperError after
 * each library step.
 */
#include "core/paper/PdfWriter.hpp"

#include "core/paper/FileOutput.hpp"
#include "core/paper/PaperError.hpp"
#include "core/paper/TextMetrics.hpp"

#include <hpdf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace halvane::paper {

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// The library reports errors through a C callback. An exception must not
// unwind through its C frames, so the callback only records the first error
// and the writer throws once the library call has returned.
struct LibraryError {
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void RecordLibraryError(HPDF_STATUS error, HPDF_STATUS detail, void* data)
{
    auto* record = static_cast<LibraryError*>(data);
    // Only the first error is kept, so the message Check builds names the error that came first.
    if (record->error == HPDF_OK) {
        record->error = error;
        record->detail = detail;
    }
}

// Info strings are PDFDocEncoding, which agrees with WinAnsi except for
// these codes (0 where PDFDocEncoding has no such character).
// clang-format off
constexpr std::array<unsigned char, 32> kPdfDocOfWinAnsiHigh{
    0xA0, 0,    0x91, 0x86, 0x8C, 0x83, 0x81, 0x82, 0x1A, 0x8B, 0x97, 0x88, 0x96, 0,    0x99, 0,
    0,    0x8F, 0x90, 0x8D, 0x8E, 0x80, 0x85, 0x84, 0x1F, 0x92, 0x9D, 0x89, 0x9C, 0,    0x9E, 0x98,
};
// clang-format on

std::string ToPdfDocEncoding(std::string_view utf8)
{
    std::string out = ToWinAnsi(utf8);
    for (char& byte : out) {
        const auto code = static_cast<unsigned char>(byte);
        // Codes 0x80 to 0x9F are looked up at code minus 0x80, and an entry of 0 becomes "?". The
        // codes 0xA0 and 0xAD become a plain space and "-".
        if (code >= 0x80 && code < 0xA0) {
            const unsigned char mapped = kPdfDocOfWinAnsiHigh[code - 0x80];
            byte = static_cast<char>(mapped != 0 ? mapped : '?');
        } else if (code == 0xA0) {
            byte = ' ';
        } else if (code == 0xAD) {
            byte = '-';
        }
    }
    return out;
}

class Writer {
public:
    // When HPDF_New returns null the constructor throws, so the destructor never runs and
    // HPDF_Free is not reached.
    Writer() : pdf_(HPDF_New(RecordLibraryError, &error_))
    {
        if (pdf_ == nullptr) {
            throw PaperError("cannot create the PDF: out of memory");
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() { HPDF_Free(pdf_); }

    std::string Write(const Document& document)
    {
        // The info and the fonts are set before any page. Check runs after the font lookups, so a
        // failed lookup stops the run before a text can use a null font.
        HPDF_SetCompressionMode(pdf_, HPDF_COMP_ALL);
        SetInfo(document);
        regular_ = HPDF_GetFont(pdf_, "Helvetica", "WinAnsiEncoding");
        bold_ = HPDF_GetFont(pdf_, "Helvetica-Bold", "WinAnsiEncoding");
        Check();
        for (const Page& page : document.pages) {
            AddPage(page);
        }
        return Bytes();
    }

private:
    void Check() const
    {
        if (error_.error != HPDF_OK) {
            // snprintf cuts a message that is too long for the buffer instead of writing past it.
            std::array<char, 96> message{};
            std::snprintf(message.data(), message.size(),
                          "cannot create the PDF: library error 0x%04X (detail %u)",
                          static_cast<unsigned>(error_.error),
                          static_cast<unsigned>(error_.detail));
            throw PaperError(message.data());
        }
    }

    void SetInfo(const Document& document)
    {
        // Empty values are left out rather than written as empty entries; the creator is always
        // written.
        const auto set = [this](HPDF_InfoType type, const std::string& value) {
            if (!value.empty()) {
                HPDF_SetInfoAttr(pdf_, type, ToPdfDocEncoding(value).c_str());
            }
        };
        set(HPDF_INFO_TITLE, document.title);
        set(HPDF_INFO_SUBJECT, document.subject);
        set(HPDF_INFO_AUTHOR, document.author);
        set(HPDF_INFO_CREATOR, "Halvane");

        // The date is floored to whole days, and the remainder gives the time of day. For example,
        // 90061 seconds after the epoch becomes 1970-01-02 01:01:01.
        const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(document.date);
        const std::chrono::year_month_day ymd{day};
        const std::chrono::hh_mm_ss time{document.date - day};
        // A Document may carry any date, so a year outside 0 to 9999 is refused here and not
        // passed to the library.
        if (!ymd.ok() || ymd.year() < std::chrono::year{0} ||
            ymd.year() > std::chrono::year{9999}) {
            throw PaperError("cannot create the PDF: its date is not within the years 0 to 9999");
        }
        HPDF_Date date{};
        date.year = static_cast<int>(ymd.year());
        date.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
        date.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
        date.hour = static_cast<int>(time.hours().count());
        date.minutes = static_cast<int>(time.minutes().count());
        date.seconds = static_cast<int>(time.seconds().count());
        // 'Z' marks UTC, which matches the sys_seconds the date is stored in. The creation date
        // and the modification date are set to the same second.
        date.ind = 'Z';
        HPDF_SetInfoDateAttr(pdf_, HPDF_INFO_CREATION_DATE, date);
        HPDF_SetInfoDateAttr(pdf_, HPDF_INFO_MOD_DATE, date);
        Check();
    }

    void AddPage(const Page& page)
    {
        const Size size = page.size();
        page_ = HPDF_AddPage(pdf_);
        Check();
        // height_ is kept in points for use by Y. A4 portrait gives 297 × 72 / 25.4 ≈ 841.89 pt.
        height_ = size.height * kPointsPerMillimetre;
        HPDF_Page_SetWidth(page_, static_cast<HPDF_REAL>(size.width * kPointsPerMillimetre));
        HPDF_Page_SetHeight(page_, static_cast<HPDF_REAL>(height_));
        Check();
        for (const Primitive& primitive : page.primitives) {
            std::visit([this](const auto& item) { Draw(item); }, primitive);
            // Check runs after every primitive, so drawing stops at the first one the library
            // refused.
            Check();
        }
    }

    [[nodiscard]] HPDF_REAL X(double millimetres) const
    {
        return static_cast<HPDF_REAL>(millimetres * kPointsPerMillimetre);
    }
    [[nodiscard]] HPDF_REAL Y(double millimetres) const
    {
        // PDF's y axis grows upwards from the bottom, so y is flipped against the page height. On
        // A4 portrait, 10 mm from the top lies at 841.89 − 28.35 = 813.54 pt.
        return static_cast<HPDF_REAL>(height_ - millimetres * kPointsPerMillimetre);
    }

    void SetStroke(const Stroke& stroke)
    {
        // The width is a plain length, so it uses X, which converts without flipping.
        HPDF_Page_SetLineWidth(page_, X(stroke.width));
        HPDF_Page_SetRGBStroke(page_, static_cast<HPDF_REAL>(stroke.colour.red),
                               static_cast<HPDF_REAL>(stroke.colour.green),
                               static_cast<HPDF_REAL>(stroke.colour.blue));
        // The library takes whole points and, past one length, an even count;
        // an odd pattern repeats, so doubling it draws the same.
        std::vector<HPDF_UINT16> dash;
        for (const double length : stroke.dash) {
            const double points = std::round(length * kPointsPerMillimetre);
            // A length that rounds to 0 points is raised to 1. For example, {2, 1, 1} mm becomes
            // {6, 3, 3} points; because that count is odd, the next step doubles it to {6, 3, 3,
            // 6, 3, 3}.
            dash.push_back(static_cast<HPDF_UINT16>(std::clamp(points, 1.0, 65535.0)));
        }
        if (dash.size() % 2 == 1 && dash.size() > 1) {
            dash.insert(dash.end(), dash.begin(), dash.end());
        }
        // An empty pattern passes a null array and a count of 0. Because every stroke sets its
        // dash, no earlier primitive's dash carries over.
        HPDF_Page_SetDash(page_, dash.empty() ? nullptr : dash.data(),
                          static_cast<HPDF_UINT>(dash.size()), 0);
    }

    void SetFill(const Colour& colour)
    {
        HPDF_Page_SetRGBFill(page_, static_cast<HPDF_REAL>(colour.red),
                             static_cast<HPDF_REAL>(colour.green),
                             static_cast<HPDF_REAL>(colour.blue));
    }

    // Colours and widths can only be set outside a path, so they are set
    // first and `path` builds the path just before it is painted.
    template <typename BuildPath>
    void Paint(const std::optional<Stroke>& stroke, const std::optional<Colour>& fill,
               BuildPath path)
    {
        // A stroke of width 0 counts as absent. A shape whose only outline has width 0 and which
        // has no fill therefore puts nothing on the page.
        const bool stroked = stroke && stroke->width > 0.0;
        if (!stroked && !fill) {
            return;
        }
        if (stroked) {
            SetStroke(*stroke);
        }
        if (fill) {
            SetFill(*fill);
        }
        path();
        // When there are both a fill and a stroke, one operator paints the fill first and then the
        // outline over it.
        if (stroked && fill) {
            HPDF_Page_FillStroke(page_);
        } else if (fill) {
            HPDF_Page_Fill(page_);
        } else {
            HPDF_Page_Stroke(page_);
        }
    }

    void Draw(const Line& line)
    {
        // A width of 0 draws nothing, as Stroke promises, instead of the thinnest line the PDF
        // could show.
        if (line.stroke.width <= 0.0) {
            return;
        }
        SetStroke(line.stroke);
        HPDF_Page_MoveTo(page_, X(line.from.x), Y(line.from.y));
        HPDF_Page_LineTo(page_, X(line.to.x), Y(line.to.y));
        HPDF_Page_Stroke(page_);
    }

    void Draw(const Rectangle& rectangle)
    {
        Paint(rectangle.stroke, rectangle.fill, [&] {
            // The library's rectangle starts at the lower left corner, so the bottom edge
            // topLeft.y + height is flipped. For example, y 10 mm with height 20 mm puts the
            // corner at Y(30); the sizes use X as plain lengths.
            HPDF_Page_Rectangle(page_, X(rectangle.topLeft.x),
                                Y(rectangle.topLeft.y + rectangle.height), X(rectangle.width),
                                X(rectangle.height));
        });
    }

    void Draw(const Circle& circle)
    {
        // A radius of 0 is skipped even when there is a fill.
        if (circle.radius <= 0.0) {
            return;
        }
        Paint(circle.stroke, circle.fill, [&] {
            HPDF_Page_Circle(page_, X(circle.centre.x), Y(circle.centre.y), X(circle.radius));
        });
    }

    void Draw(const Text& text)
    {
        const std::string bytes = ToWinAnsi(text.text);
        // When the conversion is empty, no text object is opened at all.
        if (bytes.empty()) {
            return;
        }
        // Placed with the same widths the layout measured, so a text ends
        // exactly where the core expects it to.
        const Box box = TextBox(text);
        // Text is painted with the fill colour, so this sets the fill colour and not the stroke
        // colour.
        SetFill(text.colour);
        HPDF_Page_BeginText(page_);
        HPDF_Page_SetFontAndSize(page_, text.weight == Weight::Bold ? bold_ : regular_,
                                 static_cast<HPDF_REAL>(text.size));
        // x is the box's left edge, not position.x, so any shift for the anchor comes from
        // TextBox. y stays on the baseline.
        HPDF_Page_TextOut(page_, X(box.left), Y(text.position.y), bytes.c_str());
        HPDF_Page_EndText(page_);
    }

    std::string Bytes()
    {
        // The whole document goes to the library's memory stream. Its size is read before
        // ResetStream rewinds it for reading.
        HPDF_SaveToStream(pdf_);
        Check();
        HPDF_UINT32 size = HPDF_GetStreamSize(pdf_);
        std::string bytes(size, '\0');
        HPDF_ResetStream(pdf_);
        const HPDF_UINT32 expected = size;
        const HPDF_STATUS status =
            HPDF_ReadFromStream(pdf_, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
        // Reading to the very end reports the end of the stream, which is
        // no failure when every byte came.
        if (status == HPDF_STREAM_EOF && size == expected) {
            // The end-of-stream report may also have reached the callback, so both the library's
            // error state and error_ are cleared before Check runs.
            HPDF_ResetError(pdf_);
            error_ = {};
        }
        Check();
        // A short read without a recorded error is still refused, so a truncated PDF is never
        // returned.
        if (size != expected) {
            throw PaperError("cannot create the PDF: the library returned fewer bytes");
        }
        return bytes;
    }

    // error_ is declared before pdf_, so it already exists when the constructor passes its address
    // to HPDF_New.
    LibraryError error_;
    HPDF_Doc pdf_;
    HPDF_Page page_ = nullptr;
    HPDF_Font regular_ = nullptr;
    HPDF_Font bold_ = nullptr;
    // Height in points of the page being drawn. AddPage must set it before Y is used.
    double height_ = 0.0;
};

}  // namespace

std::string RenderPdf(const Document& document)
{
    // An empty document fails here with its own message, before the checks on each page run.
    if (document.pages.empty()) {
        throw PaperError("cannot create the PDF: the document has no pages");
    }
    CheckDocument(document);
    // Each call makes a new Writer, so no fonts, pages or errors carry over from one document to
    // the next.
    return Writer().Write(document);
}

void WritePdf(const Document& document, const std::filesystem::path& path)
{
    // The bytes are complete before the file is touched, so a failed render leaves the target as
    // it was.
    WriteFileSafely(path, RenderPdf(document));
}

}  // namespace halvane::paper
