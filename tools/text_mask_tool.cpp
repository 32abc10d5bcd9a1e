// Build step: renders the program's own texts with the field's font into masks and writes them
// as a C++ table, so the running program shows them without loading any font.
//   zorveni_text_mask_tool OUTPUT.cpp

#include "program/own_texts.h"
#include "render/font_mask.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// A C++ string literal of any bytes: printable ASCII as it is, the rest as octal escapes.
std::string Literal(std::string_view Bytes)
{
    std::string Out = "\"";
    for (const char Char : Bytes) {
        const auto Byte = static_cast<unsigned char>(Char);
        if (Byte >= 0x20 && Byte < 0x7F && Char != '"' && Char != '\\' && Char != '?') {
            Out += Char;
        } else {
            char Escape[8];
            std::snprintf(Escape, sizeof Escape, "\\%03o", Byte);
            Out += Escape;
        }
    }
    return Out + "\"";
}

std::string Source(const QFont& Font)
{
    std::string Out = "// Written by zorveni_text_mask_tool at build time: do not edit.\n"
                      "#include \"program/text_mask.h\"\n\n"
                      "#include <array>\n#include <cstdint>\n\n"
                      "namespace program {\nnamespace {\n\n";
    std::string Table;
    for (std::size_t K = 0; K < program::OwnTexts.size(); ++K) {
        const std::string_view Text = program::OwnTexts[K].Utf8;
        const render::TextMask Mask = render::RenderTextMask(
            Font, QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
        const std::string Name = "Bits" + std::to_string(K);
        Out += "// " + std::string(Text) + ": " + std::to_string(Mask.Width) + " by " +
               std::to_string(Mask.Height) + "\n";
        Out += "constexpr std::uint8_t " + Name + "[] = {";
        for (std::size_t B = 0; B < Mask.Bits.size(); ++B) {
            Out += (B % 16 == 0 ? "\n    " : " ") + std::to_string(Mask.Bits[B]) + ",";
        }
        // A text with an empty box still needs an array to point at.
        Out += Mask.Bits.empty() ? "0};\n\n" : "\n};\n\n";
        Table += "    PrerenderedText{" + Literal(Text) + ", {" + std::to_string(Mask.Width) +
                 ", " + std::to_string(Mask.Height) + ", " + Name + "}},\n";
    }
    Out += "constexpr std::array<PrerenderedText, " + std::to_string(program::OwnTexts.size()) +
           "> Table{{\n" + Table + "}};\n\n} // namespace\n\n" +
           "std::span<const PrerenderedText> PrerenderedTexts()\n{\n    return Table;\n}\n\n"
           "} // namespace program\n";
    return Out;
}

} // namespace

int main(int Argc, char** Argv)
{
    if (Argc != 2) {
        std::fprintf(stderr, "usage: zorveni_text_mask_tool OUTPUT.cpp\n");
        return 2;
    }
    const QString Path = QString::fromLocal8Bit(Argv[1]);
    QGuiApplication Application(Argc, Argv);

    const QFont Font = render::TextMaskFont();
    const QString Family = QFontInfo(Font).family();
    if (Family != Font.family()) {
        std::fprintf(stderr,
                     "zorveni_text_mask_tool: warning: %s is missing, the texts use %s instead\n",
                     qPrintable(Font.family()), qPrintable(Family));
    }

    const std::string Text = Source(Font);
    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        File.write(Text.data(), static_cast<qint64>(Text.size())) !=
            static_cast<qint64>(Text.size()) ||
        !File.commit()) {
        std::fprintf(stderr, "zorveni_text_mask_tool: cannot write %s\n", Argv[1]);
        return 1;
    }
    return 0;
}
