/*
 * Checks the program's 32 by 32 icon at three stages: as drawn by MakeMainIcon, as enlarged by
 * ScaleByWholeFactor and as encoded to a 4-bit .ico, then compares the built icon files with the
 * same results. The drawing is held against an image rebuilt from two corner lists, and the .ico
 * against a small decoder written here, so encoder and decoder do not share code. Images travel as
 * ARGB32 and are compared pixel for pixel. A helper wraps the encoder for QImage and QByteArray
 * and is used by the header, palette, round-trip, refusal and file tests alike.
 */
#include "program/ico_file.h"
#include "render/icon_image.h"

#include <QFile>
#include <QtTest>
#include <cstdint>
#include <vector>

namespace {

using render::MakeMainIcon;
using render::ScaleByWholeFactor;

// QRgb is laid out as alpha, red, green, blue from the top byte down. Comparisons are exact, so a
// pixel matches Clear only if its colour bytes are zero as well as its alpha.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF008000;
constexpr QRgb Clear = 0x00000000;

struct Point {
    int X;
    int Y;
};

// The icon's two lines as corner points, written out here independently of the drawing code.
const std::vector<Point> RedCorners{{7, 8},  {12, 8},  {12, 14}, {7, 14},
                                    {7, 23}, {15, 23}, {15, 31}};
// Neighbouring corners must share an X or a Y, as (14,2) and (14,13) do. Draw fills the whole
// rectangle between two corners, so a slanted pair would become a block instead of a line.
const std::vector<Point> GreenCorners{{14, 2},  {14, 13}, {25, 13}, {25, 18},
                                      {13, 18}, {13, 21}, {23, 21}, {23, 28}};

// The expected icon, built pixel by pixel from the corner lists.
QImage ExpectedIcon()
{
    QImage Image(32, 32, QImage::Format_ARGB32);
    // A QImage made from a size and format starts with undefined pixels, so it has to be filled
    // before drawing.
    Image.fill(Clear);
    const auto Draw = [&Image](const std::vector<Point>& Corners, QRgb Colour) {
        for (std::size_t I = 1; I < Corners.size(); ++I) {
            const Point A = Corners[I - 1];
            const Point B = Corners[I];
            // min and max let a line run either way, as green's does from 25 back to 13. Both ends
            // are included, so a shared corner is painted twice in the same colour.
            for (int X = std::min(A.X, B.X); X <= std::max(A.X, B.X); ++X) {
                for (int Y = std::min(A.Y, B.Y); Y <= std::max(A.Y, B.Y); ++Y) {
                    Image.setPixel(X, Y, Colour);
                }
            }
        }
    };
    Draw(RedCorners, Red);
    Draw(GreenCorners, Green);
    return Image;
}

// Reads Size bytes as a little-endian number, starting at the highest byte. E8 02 00 00 gives
// 0x2E8, which is 744. The cast to quint8 keeps a byte above 0x7F from being sign-extended into
// the bits already gathered.
quint32 Le(const QByteArray& Data, qsizetype At, int Size)
{
    quint32 Value = 0;
    for (int I = Size - 1; I >= 0; --I) {
        Value = Value << 8 | static_cast<quint8>(Data.at(At + I));
    }
    return Value;
}

// Reads a one-image, 4-bit .ico back into ARGB32, the way Windows composes it: a set mask bit
// is a transparent pixel and must sit over palette entry 0 (black), or the screen would be
// inverted there instead of showing through. Fails the running test on a malformed file.
QImage DecodeIco16(const QByteArray& Ico)
{
    // The size fields are single bytes, so 256 does not fit and is stored as 0.
    const int Width = Ico.at(6) == 0 ? 256 : static_cast<quint8>(Ico.at(6));
    const int Height = Ico.at(7) == 0 ? 256 : static_cast<quint8>(Ico.at(7));
    // The directory entry holds the bitmap's offset at byte 18, and the bitmap header begins with
    // its own length. For the program's icon that puts the palette at 22 + 40 = 62.
    const qsizetype Bitmap = Le(Ico, 18, 4);
    const qsizetype Palette = Bitmap + Le(Ico, Bitmap, 4);
    // Rows in both bitmaps are padded to whole 32-bit words. At width 33 the colours take 132
    // bits, so 20 bytes, and the mask 33 bits, so 8 bytes.
    const int XorStride = (Width * 4 + 31) / 32 * 4;
    const int AndStride = (Width + 31) / 32 * 4;
    const qsizetype XorStart = Palette + 16 * 4;
    const qsizetype AndStart = XorStart + XorStride * Height;
    // An exact size match is needed before the pixel loops, which index by these offsets. A
    // mismatch returns a null image, which icoRoundTrip rejects.
    if (Ico.size() != AndStart + AndStride * Height) {
        qWarning("ico size %lld, want %lld", static_cast<long long>(Ico.size()),
                 static_cast<long long>(AndStart + AndStride * Height));
        return {};
    }
    QImage Image(Width, Height, QImage::Format_ARGB32);
    for (int Y = 0; Y < Height; ++Y) {
        // Both bitmaps are stored bottom row first, so image row 0 is the last stored row.
        const int Row = Height - 1 - Y;
        for (int X = 0; X < Width; ++X) {
            // Two pixels share a byte, the left one in the high half.
            const auto Pair = static_cast<quint8>(Ico.at(XorStart + Row * XorStride + X / 2));
            const int Index = X % 2 == 0 ? Pair >> 4 : Pair & 0x0F;
            const auto Mask = static_cast<quint8>(Ico.at(AndStart + Row * AndStride + X / 8));
            // The mask has eight pixels a byte, leftmost in the top bit: X = 10 is tested in byte
            // 1 with 0x20.
            if (Mask & (0x80 >> (X % 8))) {
                if (Index != 0) {
                    qWarning("transparent pixel %d,%d over palette entry %d", X, Y, Index);
                    return {};
                }
                Image.setPixel(X, Y, Clear);
            } else {
                // Palette entries are stored blue, green, red, reserved, hence the offsets
                // counting down from 2.
                const qsizetype Entry = Palette + 4 * Index;
                Image.setPixel(X, Y,
                               qRgb(static_cast<quint8>(Ico.at(Entry + 2)),
                                    static_cast<quint8>(Ico.at(Entry + 1)),
                                    static_cast<quint8>(Ico.at(Entry))));
            }
        }
    }
    return Image;
}

// The .ico of an image, as the build's .ico tool encodes the icon's pixels; empty when it
// cannot be encoded.
QByteArray EncodeIco16(const QImage& Image)
{
    if (Image.isNull()) {
        return {};
    }
    // In ARGB32 a scan line can be read directly as QRgb values, which the copy below depends on.
    const QImage Argb = Image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> Pixels;
    for (int Y = 0; Y < Argb.height(); ++Y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Argb.constScanLine(Y));
        Pixels.insert(Pixels.end(), Row, Row + Argb.width());
    }
    const std::vector<std::uint8_t> Ico = program::EncodeIco16(Argb.width(), Argb.height(), Pixels);
    // QByteArray copies the bytes here, so the result outlives the local vector.
    return {reinterpret_cast<const char*>(Ico.data()), static_cast<qsizetype>(Ico.size())};
}

// A small image in the icon's colours whose rows need padding in both bitmaps.
QImage OddImage(int Width, int Height)
{
    QImage Image(Width, Height, QImage::Format_ARGB32);
    Image.fill(Clear);
    // Sets one pixel per column, stepping down a row each time and wrapping at Height. For 5 by 3
    // that is rows 0, 1, 2, 0, 1, with red in columns 0 and 3. At Height 1 they all fall in row 0
    // and nothing stays transparent.
    for (int X = 0; X < Width; ++X) {
        Image.setPixel(X, X % Height, X % 3 == 0 ? Red : Green);
    }
    Image.setPixel(Width - 1, Height - 1, qRgb(255, 255, 255));
    return Image;
}

} // namespace

// Qt Test finds the slots by name: one ending in _data fills a table, and its namesake then runs
// once per row. QFETCH looks a column up by the variable's name, so renaming a slot, column or
// variable means renaming its partner too.
class IconTest : public QObject {
    Q_OBJECT

private slots:
    void pixels_data();
    void pixels();
    void wholeIcon();
    void icoHeader_data();
    void icoHeader();
    void icoPalette();
    void icoRoundTrip_data();
    void icoRoundTrip();
    void icoRefuses_data();
    void icoRefuses();
    void scaled_data();
    void scaled();
    void generatedFiles_data();
    void generatedFiles();
};

void IconTest::pixels_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QRgb>("colour");
    for (const Point P : RedCorners) {
        QTest::addRow("red corner %d,%d", P.X, P.Y) << P.X << P.Y << Red;
    }
    for (const Point P : GreenCorners) {
        QTest::addRow("green corner %d,%d", P.X, P.Y) << P.X << P.Y << Green;
    }
    // The remaining rows must be clear, and most sit right beside a line, so a line one pixel too
    // long or too wide is caught.
    QTest::newRow("top-left corner of the icon") << 0 << 0 << Clear;
    QTest::newRow("bottom-right corner of the icon") << 31 << 31 << Clear;
    QTest::newRow("inside the red loop") << 9 << 11 << Clear;
    QTest::newRow("just above green's start") << 14 << 1 << Clear;
    QTest::newRow("just below green's end") << 23 << 29 << Clear;
    QTest::newRow("just past green's right turn") << 26 << 13 << Clear;
    QTest::newRow("between red's and green's columns") << 13 << 8 << Clear;
}

void IconTest::pixels()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QRgb, colour);
    const QImage Icon = MakeMainIcon();
    QCOMPARE(Icon.pixel(x, y), colour);
}

void IconTest::wholeIcon()
{
    const QImage Icon = MakeMainIcon();
    // pixel() converts from the image's own format, so the loop below would not notice a wrong
    // one.
    QCOMPARE(Icon.format(), QImage::Format_ARGB32);
    QCOMPARE(Icon.size(), QSize(32, 32));
    const QImage Expected = ExpectedIcon();
    int Opaque = 0;
    for (int Y = 0; Y < 32; ++Y) {
        for (int X = 0; X < 32; ++X) {
            QCOMPARE(Icon.pixel(X, Y), Expected.pixel(X, Y));
            Opaque += qAlpha(Icon.pixel(X, Y)) != 0 ? 1 : 0;
        }
    }
    // Red covers 42 pixels and green 60, corners counted once, and the two lines never meet.
    QCOMPARE(Opaque, 102);
}

void IconTest::icoHeader_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("value");
    // ICONDIR and its one entry.
    QTest::newRow("reserved") << 0 << 2 << 0u;
    QTest::newRow("type: icon") << 2 << 2 << 1u;
    QTest::newRow("one image") << 4 << 2 << 1u;
    QTest::newRow("width") << 6 << 1 << 32u;
    QTest::newRow("height") << 7 << 1 << 32u;
    QTest::newRow("colour count") << 8 << 1 << 16u;
    QTest::newRow("entry reserved") << 9 << 1 << 0u;
    QTest::newRow("planes") << 10 << 2 << 1u;
    QTest::newRow("bits a pixel") << 12 << 2 << 4u;
    // 40 header bytes, 64 of palette, 512 of colours and 128 of mask.
    QTest::newRow("image bytes") << 14 << 4 << 744u;
    // A 6-byte directory and one 16-byte entry come first.
    QTest::newRow("image offset") << 18 << 4 << 22u;
    // BITMAPINFOHEADER: the height covers the colour bitmap and the mask.
    QTest::newRow("biSize") << 22 << 4 << 40u;
    QTest::newRow("biWidth") << 26 << 4 << 32u;
    QTest::newRow("biHeight") << 30 << 4 << 64u;
    QTest::newRow("biPlanes") << 34 << 2 << 1u;
    QTest::newRow("biBitCount") << 36 << 2 << 4u;
    QTest::newRow("biCompression: none") << 38 << 4 << 0u;
}

void IconTest::icoHeader()
{
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(quint32, value);
    const QByteArray Ico = EncodeIco16(MakeMainIcon());
    QCOMPARE(Ico.size(), 22 + 40 + 16 * 4 + 32 * 16 + 32 * 4);
    QCOMPARE(Le(Ico, offset, size), value);
}

void IconTest::icoPalette()
{
    const QByteArray Ico = EncodeIco16(MakeMainIcon());
    QList<QRgb> Palette;
    for (int Entry = 0; Entry < 16; ++Entry) {
        // The palette follows 22 bytes of directory and 40 of bitmap header.
        const qsizetype At = 62 + 4 * Entry;
        QCOMPARE(Ico.at(At + 3), '\0');
        Palette << qRgb(static_cast<quint8>(Ico.at(At + 2)), static_cast<quint8>(Ico.at(At + 1)),
                        static_cast<quint8>(Ico.at(At)));
    }
    QVERIFY(Palette.contains(Red));
    QVERIFY(Palette.contains(Green));
    // Transparent pixels use entry 0, which must be black.
    QCOMPARE(Palette.at(0), qRgb(0, 0, 0));
}

void IconTest::icoRoundTrip_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("the program's icon") << MakeMainIcon();
    QTest::newRow("5 by 3, padded rows") << OddImage(5, 3);
    QTest::newRow("33 by 2, mask row over one word") << OddImage(33, 2);
    QTest::newRow("256 by 1, size stored as 0") << OddImage(256, 1);
}

void IconTest::icoRoundTrip()
{
    QFETCH(QImage, image);
    const QImage Decoded = DecodeIco16(EncodeIco16(image));
    QVERIFY(!Decoded.isNull());
    QCOMPARE(Decoded, image.convertToFormat(QImage::Format_ARGB32));
}

void IconTest::icoRefuses_data()
{
    QTest::addColumn<QImage>("image");
    QImage Grey = MakeMainIcon();
    Grey.setPixel(0, 0, qRgb(100, 100, 100));
    QImage HalfClear = MakeMainIcon();
    // Pixel 7,8 is a red corner, so its colour is in the palette and its alpha alone is the reason
    // to refuse.
    HalfClear.setPixel(7, 8, qRgba(255, 0, 0, 128));
    QTest::newRow("a colour the palette lacks") << Grey;
    QTest::newRow("a half-transparent pixel") << HalfClear;
    QTest::newRow("a null image") << QImage();
    // One more than the width byte can express, with 0 already standing for 256.
    QTest::newRow("wider than 256") << OddImage(257, 1);
}

void IconTest::icoRefuses()
{
    QFETCH(QImage, image);
    QVERIFY(EncodeIco16(image).isEmpty());
}

void IconTest::scaled_data()
{
    QTest::addColumn<int>("factor");
    QTest::newRow("64 pixels") << 2;
    QTest::newRow("128 pixels") << 4;
    QTest::newRow("256 pixels") << 8;
    QTest::newRow("unchanged") << 1;
}

void IconTest::scaled()
{
    QFETCH(int, factor);
    const QImage Icon = MakeMainIcon();
    const QImage Scaled = ScaleByWholeFactor(Icon, factor);
    QCOMPARE(Scaled.size(), QSize(32 * factor, 32 * factor));
    QCOMPARE(Scaled.format(), QImage::Format_ARGB32);
    // Every icon pixel is a hard factor-by-factor block of exactly its colour.
    for (int Y = 0; Y < Scaled.height(); ++Y) {
        for (int X = 0; X < Scaled.width(); ++X) {
            // Whole division maps a block back to its pixel: at factor 4, columns 28 to 31 all
            // come from icon column 7.
            if (Scaled.pixel(X, Y) != Icon.pixel(X / factor, Y / factor)) {
                QFAIL(qPrintable(
                    QStringLiteral("pixel %1,%2 is %3, its block's colour is %4")
                        .arg(X)
                        .arg(Y)
                        .arg(Scaled.pixel(X, Y), 8, 16, QLatin1Char('0'))
                        .arg(Icon.pixel(X / factor, Y / factor), 8, 16, QLatin1Char('0'))));
            }
        }
    }
}

void IconTest::generatedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("factor");
    QTest::newRow("zorveni.png") << QStringLiteral("zorveni.png") << 1;
    QTest::newRow("zorveni-64.png") << QStringLiteral("zorveni-64.png") << 2;
    QTest::newRow("zorveni-128.png") << QStringLiteral("zorveni-128.png") << 4;
    QTest::newRow("zorveni-256.png") << QStringLiteral("zorveni-256.png") << 8;
    // Factor 0 marks the .ico, which is compared as a file and never reaches the scaling code.
    QTest::newRow("zorveni.ico") << QStringLiteral("zorveni.ico") << 0;
}

// The build's icon files hold exactly what the code draws.
void IconTest::generatedFiles()
{
    QFETCH(QString, name);
    QFETCH(int, factor);
    // ZORVENI_ICON_DIR has to be a string literal, since it is joined to the slash at compile
    // time.
    const QString Path = QStringLiteral(ZORVENI_ICON_DIR "/") + name;
    if (factor == 0) {
        QFile File(Path);
        QVERIFY2(File.open(QIODevice::ReadOnly), qPrintable(Path));
        QCOMPARE(File.readAll(), EncodeIco16(MakeMainIcon()));
        return;
    }
    QImage Png;
    QVERIFY2(Png.load(Path, "PNG"), qPrintable(Path));
    // PNGs are compared as decoded pixels, so their compression may differ. Loading may pick
    // another pixel format, and QImage equality needs matching ones.
    QCOMPARE(Png.convertToFormat(QImage::Format_ARGB32),
             ScaleByWholeFactor(MakeMainIcon(), factor));
}

// QImage and QFile need no application object, so none is made.
QTEST_APPLESS_MAIN(IconTest)
#include "icon_test.moc"
