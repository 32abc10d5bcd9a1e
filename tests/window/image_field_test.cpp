/*
 * Checks the field's image in memory, with no window: when it is made, what happens if it can't
 * be, how colours are stored and how texts are written. Paints go through ImageField and are read
 * back both by ReadPixel and from the QImage itself. For texts the font is the reference:
 * DrawnByTheFont draws the expected image live, and WriteText's result from a prerendered mask
 * must equal it. That comparison holds only if the machine resolves the expected font, which has a
 * test of its own.
 */
#include "program/own_texts.h"
#include "program/text_mask.h"
#include "program/title_screen.h"
#include "render/font_mask.h"
#include "text_pixels.h"
#include "window/image_field.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr QRect FieldRect = window::ImageField::ToQRect(duel::WholeField);

// Painting the first pixel also makes the image, so a new field can be passed in.
void FillField(window::ImageField& Field, duel::TColor Color)
{
    for (std::int32_t Y = 0; Y < duel::FieldSize; ++Y) {
        for (std::int32_t X = 0; X < duel::FieldSize; ++X) {
            Field.PaintPixel(X, Y, Color);
        }
    }
}

// A text drawn by the font straight onto the field, clipped to its box: how the field's texts
// must look.
QImage DrawnByTheFont(QImage Image, std::int32_t X, std::int32_t Y, const QString& Text)
{
    const QFont Font = render::TextMaskFont();
    const QFontMetrics Metrics(Font);
    // The advance width by the font's height: ink that hangs over this box is clipped away, and
    // the box is white even where no letter falls.
    const QRect Box(X, Y, Metrics.horizontalAdvance(Text), Metrics.height());
    // Image is a copy that shares its pixels with the field until painting starts; QPainter then
    // detaches it, so the field keeps its own.
    QPainter Painter(&Image);
    Painter.setClipRect(Box);
    Painter.fillRect(Box, Qt::white);
    Painter.setFont(Font);
    Painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    // drawText places the baseline, while Y is the top of the text, hence the ascent.
    Painter.drawText(X, Y + Metrics.ascent(), Text);
    return Image;
}

// For the failure message: goes row by row from the top and gives both pixels as hexadecimal ARGB,
// so white shows as ffffffff.
QString FirstDifference(const QImage& Actual, const QImage& Expected)
{
    for (int Y = 0; Y < Expected.height(); ++Y) {
        for (int X = 0; X < Expected.width(); ++X) {
            if (Actual.pixel(X, Y) != Expected.pixel(X, Y)) {
                return QStringLiteral("first difference at %1,%2: %3 instead of %4")
                    .arg(X)
                    .arg(Y)
                    .arg(Actual.pixel(X, Y), 8, 16)
                    .arg(Expected.pixel(X, Y), 8, 16);
            }
        }
    }
    // Reached when the images compare unequal though no pixel within Expected's bounds differs.
    return QStringLiteral("images differ in size or format");
}

} // namespace

class ImageFieldTest : public QObject {
    Q_OBJECT

private slots:
    void FirstFieldIsMadeWhenFirstNeeded()
    {
        window::ImageField Field;
        QVERIFY(Field.Image().isNull());
        // Reading needs no image: an unmade field reads white, as a blank one does.
        QCOMPARE(Field.ReadPixel(3, 4), duel::clWhite);
        Field.FirstField();
        QCOMPARE(Field.Image().size(), QSize(duel::FieldSize, duel::FieldSize));
        QCOMPARE(Field.Image().format(), QImage::Format_RGB32);
        QCOMPARE(CountPixels(Field, FieldRect).White, duel::FieldSize * duel::FieldSize);

        // The first field stays: asking again does not blank it.
        Field.PaintPixel(3, 4, duel::clRed);
        Field.FirstField();
        QCOMPARE(Field.ReadPixel(3, 4), duel::clRed);
    }

    // Out of memory as the field is made: every way of painting on it says so with
    // std::bad_alloc, and none writes through the null image or reports a change.
    void AFieldWhoseImageCannotBeMadeRefusesEveryPaint()
    {
        // The injected maker returns a null image, which is what QImage gives when its allocation
        // fails.
        window::ImageField Field([] { return QImage(); });
        int Changes = 0;
        Field.SetChangeHook([&Changes](const duel::FieldRect&) { ++Changes; });
        // All four run on the same field, so each refusal must also leave it unmade for the next
        // one.
        const std::vector<std::pair<const char*, std::function<void()>>> Paints = {
            {"the first field", [&Field] { Field.FirstField(); }},
            {"a new blank field", [&Field] { Field.NewBlankField(); }},
            {"a pixel", [&Field] { Field.PaintPixel(3, 4, duel::clRed); }},
            {"the title screen", [&Field] { program::WriteTitleScreen(Field); }},
        };
        for (const auto& [Name, Paint] : Paints) {
            bool Refused = false;
            try {
                Paint();
            } catch (const std::bad_alloc&) {
                Refused = true;
            }
            QVERIFY2(Refused, Name);
            QVERIFY2(Field.Image().isNull(), Name);
        }
        QCOMPARE(Changes, 0);
        // Reading is harmless: the field that was never made reads as blank.
        QCOMPARE(Field.ReadPixel(3, 4), duel::clWhite);
    }

    void PaintedColourReadsBackExactly_data()
    {
        QTest::addColumn<std::int32_t>("X");
        QTest::addColumn<std::int32_t>("Y");
        QTest::addColumn<duel::TColor>("Color");
        QTest::addColumn<QRgb>("Pixel");
        QTest::newRow("red") << 145 << 29 << duel::clRed << qRgb(255, 0, 0);
        QTest::newRow("green") << 145 << 261 << duel::clGreen << qRgb(0, 128, 0);
        QTest::newRow("white") << 0 << 0 << duel::clWhite << qRgb(255, 255, 255);
        QTest::newRow("black") << 289 << 289 << duel::TColor{0} << qRgb(0, 0, 0);
        // The lowest byte is red: 0x00123456 gives red 0x56, green 0x34 and blue 0x12. Three
        // different bytes show up any swap, which black and white can't.
        QTest::newRow("bytes in order")
            << 289 << 0 << duel::TColor{0x00123456} << qRgb(0x56, 0x34, 0x12);
    }

    void PaintedColourReadsBackExactly()
    {
        QFETCH(std::int32_t, X);
        QFETCH(std::int32_t, Y);
        QFETCH(duel::TColor, Color);
        QFETCH(QRgb, Pixel);

        window::ImageField Field;
        Field.PaintPixel(X, Y, Color);
        QCOMPARE(Field.ReadPixel(X, Y), Color);
        // Looked up in the image as well, since a channel swap made in both PaintPixel and
        // ReadPixel would cancel out above.
        QCOMPARE(Field.Image().pixel(X, Y), Pixel);
        // Only that pixel changed.
        const PixelCensus Census = CountPixels(Field, FieldRect);
        QCOMPARE(Census.White + Census.Black + Census.Other, duel::FieldSize * duel::FieldSize);
        // Painting white on a blank field changes nothing, so that row expects all 84100 pixels
        // white and the others 84099.
        QCOMPARE(Census.White,
                 duel::FieldSize * duel::FieldSize - (Color == duel::clWhite ? 0 : 1));
    }

    void TextFontIsSmallDejaVuWithoutGreys()
    {
        const QFont Font = render::TextMaskFont();
        // QFontInfo tells the font really found, not the one asked for. A substitute would make
        // the text comparisons fail for a reason that has nothing to do with the masks.
        QCOMPARE(QFontInfo(Font).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(QFontMetrics(Font).height(), 13);
    }

    void FindsExactlyTheProgramsOwnTextsPrerendered()
    {
        for (const program::PlacedText& Text : program::OwnTexts) {
            QVERIFY2(program::FindPrerenderedText(Text.Utf8) != nullptr, Text.Utf8.data());
        }
        // As each own text was found above, equal counts mean there are no masks beyond them,
        // provided the own texts are distinct.
        QCOMPARE(program::PrerenderedTexts().size(), program::OwnTexts.size());
        QVERIFY(program::FindPrerenderedText("ИГРА") == nullptr);
        QVERIFY(program::FindPrerenderedText("") == nullptr);
        const std::string_view Title = program::TitleText;
        // Drops the last byte, which in UTF-8 need not be a whole letter: a mere prefix of a text
        // must not match.
        QVERIFY(program::FindPrerenderedText(Title.substr(0, Title.size() - 1)) == nullptr);
    }

    // Every text, at places inside the field and cut off by each edge and corner, written
    // from its prerendered mask, is pixel for pixel what the font draws.
    void TextsLookExactlyAsTheFontDrawsThem_data()
    {
        QTest::addColumn<std::int32_t>("X");
        QTest::addColumn<std::int32_t>("Y");
        QTest::addColumn<QString>("Text");
        struct Place {
            const char* Name;
            std::int32_t X;
            std::int32_t Y;
        };
        // With a text 13 high on a field 290 high, Y = -6 leaves its lower 7 rows, 283 its upper
        // 7, and -11 and 288 just 2. Y = 290 is the first row below the field, where nothing may
        // be written.
        constexpr Place Places[] = {
            {"inside", 50, 145},        {"at the origin", 0, 0},     {"odd column", 7, 31},
            {"cut left", -37, 100},     {"cut right", 201, 100},     {"cut top", 20, -6},
            {"cut bottom", 20, 283},    {"cut top left", -3, -11},   {"cut bottom right", 285, 288},
            {"off the left", -400, 10}, {"off the bottom", 10, 290},
        };
        std::vector<QString> Texts;
        for (const program::PlacedText& Text : program::OwnTexts) {
            Texts.push_back(QString::fromUtf8(Text.Utf8.data(), qsizetype(Text.Utf8.size())));
        }
        for (const QString& Text : Texts) {
            for (const Place& P : Places) {
                // Named by the text's first eight characters and the place, so a failure tells
                // which edge went wrong.
                QTest::addRow("%s, %s", qPrintable(Text.left(8)), P.Name) << P.X << P.Y << Text;
            }
        }
    }

    void TextsLookExactlyAsTheFontDrawsThem()
    {
        QFETCH(std::int32_t, X);
        QFETCH(std::int32_t, Y);
        QFETCH(QString, Text);
        const std::string Utf8 = Text.toStdString();

        window::ImageField Field;
        // Green rather than white, so that a missing white background or a pixel written outside
        // the text's box shows.
        FillField(Field, duel::clGreen);
        // Taken before WriteText, while the field is still plain green; afterwards it would
        // already hold the text under test.
        const QImage Expected = DrawnByTheFont(Field.Image(), X, Y, Text);

        Field.WriteText(X, Y, Utf8);
        QVERIFY2(Field.Image() == Expected, qPrintable(FirstDifference(Field.Image(), Expected)));
    }

    // A copy of the image is a snapshot: later paints do not reach it.
    void CopiesOfTheImageStayAsTheyWere()
    {
        window::ImageField Field;
        Field.FirstField();
        // QImage copies share their pixels until one is written through QImage, so PaintPixel has
        // to detach before it writes or the snapshot would turn red too.
        const QImage Snapshot = Field.Image();
        Field.PaintPixel(5, 5, duel::clRed);
        QCOMPARE(Snapshot.pixel(5, 5), qRgb(255, 255, 255));
        QCOMPARE(Field.ReadPixel(5, 5), duel::clRed);
    }
};

// The application object has to exist before fonts, metrics and the palette are used.
QTEST_MAIN(ImageFieldTest)
#include "image_field_test.moc"
