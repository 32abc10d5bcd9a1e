// Reads back what the resource compiler made of the program's Windows resources: the version
// record, the MAINICON group and its one image, as extracted raw from a linked stub.
//   icon_resources_check VERSION VERSION_RES GROUP_ICON_RES ICON_RES ICO_FILE
// VERSION is the project's, e.g. 1.2.0.0. Prints every mismatch; exits 1 on any.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const char* Path)
{
    // In text mode Windows would turn each CR LF pair into one LF and shift every offset after it.
    std::ifstream In(Path, std::ios::binary);
    if (!In) {
        throw std::runtime_error(std::string("cannot read ") + Path);
    }
    return Bytes(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// Builds a little-endian number from its highest byte down: 19 04 gives 0x04, then 0x04 << 8 |
// 0x19 = 0x0419. Size may be 4 at most, the width of Value. A read past the end throws, so a
// truncated resource ends the run with a message.
std::uint32_t Le(const Bytes& Data, std::size_t At, std::size_t Size)
{
    if (At + Size > Data.size()) {
        throw std::runtime_error("read past the end of a resource");
    }
    std::uint32_t Value = 0;
    for (std::size_t I = Size; I-- > 0;) {
        Value = Value << 8 | Data[At + I];
    }
    return Value;
}

std::uint16_t U16(const Bytes& Data, std::size_t At)
{
    return static_cast<std::uint16_t>(Le(Data, At, 2));
}

std::uint32_t U32(const Bytes& Data, std::size_t At)
{
    return Le(Data, At, 4);
}

// Used for messages only; the strings are compared as UTF-16. Each unit is encoded by itself,
// which fits characters up to U+FFFF: З, U+0417, takes the second branch and becomes 0xD0 0x97.
std::string Utf8(const std::u16string& Text)
{
    std::string Out;
    for (const char16_t C : Text) {
        if (C < 0x80) {
            Out += static_cast<char>(C);
        } else if (C < 0x800) {
            Out += static_cast<char>(0xC0 | C >> 6);
            Out += static_cast<char>(0x80 | (C & 0x3F));
        } else {
            Out += static_cast<char>(0xE0 | C >> 12);
            Out += static_cast<char>(0x80 | (C >> 6 & 0x3F));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        }
    }
    return Out;
}

// One node of a VS_VERSIONINFO tree: length, value length, type, key, value, children, each
// part starting on a 32-bit boundary.
struct VersionNode {
    std::u16string Key;
    std::uint16_t Type = 0;
    // The bytes as stored: a text is still UTF-16 here, with its closing null if it has one.
    Bytes Value;
    std::vector<VersionNode> Children;
};

// Rounds up to a multiple of 4 and leaves one as it is: 38 gives 40, and 40 gives 40.
std::size_t Align4(std::size_t At)
{
    return (At + 3) & ~std::size_t{3};
}

// Reads the node at Start, then its children by calling itself with this node's end as their
// Limit, so no child can reach outside its parent. Offsets count from the start of Data
// throughout. In the root, the null of the 15-character key is at 36, the value starts at
// Align4(38) = 40 and, being 52 bytes long, ends at 92, where the first child begins.
VersionNode ParseNode(const Bytes& Data, std::size_t Start, std::size_t Limit)
{
    const std::size_t Length = U16(Data, Start);
    const std::size_t ValueLength = U16(Data, Start + 2);
    VersionNode Node;
    Node.Type = U16(Data, Start + 4);
    const std::size_t End = Start + Length;
    // The three header fields alone take 6 bytes. A length of 0 would also keep the loop over the
    // children from moving on.
    if (Length < 6 || End > Limit) {
        throw std::runtime_error("version node overruns its parent");
    }
    std::size_t At = Start + 6;
    // The key has no stored length and ends at its null. One that runs on past the node leaves At
    // beyond End, which the value check below catches.
    for (char16_t C = 0; (C = static_cast<char16_t>(U16(Data, At))) != 0; At += 2) {
        Node.Key += C;
    }
    At = Align4(At + 2);
    // Text values count 16-bit characters, binary ones bytes.
    const std::size_t ValueBytes = Node.Type == 1 ? ValueLength * 2 : ValueLength;
    if (At + ValueBytes > End) {
        throw std::runtime_error("value overruns its node " + Utf8(Node.Key));
    }
    Node.Value.assign(Data.begin() + static_cast<std::ptrdiff_t>(At),
                      Data.begin() + static_cast<std::ptrdiff_t>(At + ValueBytes));
    At = Align4(At + ValueBytes);
    while (At < End) {
        Node.Children.push_back(ParseNode(Data, At, End));
        // The child's length leaves out the padding before its next sibling, hence the rounding.
        // ParseNode has already accepted this length, so At moves forward.
        At = Align4(At + U16(Data, At));
    }
    return Node;
}

// Gives the first child with this key, or null. The pointer leads into Parent's own vector and
// holds only as long as Parent does.
const VersionNode* Child(const VersionNode& Parent, const std::u16string& Key)
{
    for (const VersionNode& C : Parent.Children) {
        if (C.Key == Key) {
            return &C;
        }
    }
    return nullptr;
}

// Counts mismatches and goes on, so that one run reports them all. Data that cannot be parsed
// throws instead and ends the run.
class Checker {
public:
    void Expect(bool Holds, const std::string& What)
    {
        if (!Holds) {
            std::fprintf(stderr, "FAIL: %s\n", What.c_str());
            ++failures_;
        }
    }
    // Both values must have one type T. U16 returns a 16-bit type and a plain literal is an int,
    // so such calls name T themselves.
    template <class T> void Equal(T Actual, T Expected, const std::string& What)
    {
        Expect(Actual == Expected,
               What + ": got " + std::to_string(Actual) + ", want " + std::to_string(Expected));
    }
    int Failures() const { return failures_; }

private:
    int failures_ = 0;
};

void CheckVersion(Checker& Check, const Bytes& Data, const std::string& Version)
{
    unsigned Parts[4] = {};
    if (std::sscanf(Version.c_str(), "%u.%u.%u.%u", &Parts[0], &Parts[1], &Parts[2], &Parts[3]) !=
        4) {
        throw std::runtime_error("version argument is not a.b.c.d: " + Version);
    }
    const std::uint32_t Ms = Parts[0] << 16 | Parts[1];
    const std::uint32_t Ls = Parts[2] << 16 | Parts[3];

    const VersionNode Root = ParseNode(Data, 0, Data.size());
    Check.Expect(Root.Key == u"VS_VERSION_INFO", "root key is VS_VERSION_INFO");
    Check.Equal<std::size_t>(Root.Value.size(), 52, "VS_FIXEDFILEINFO size");
    // A wrong size has just been reported. Reading the fields of a shorter value would throw and
    // hide the checks that follow.
    if (Root.Value.size() == 52) {
        const Bytes& F = Root.Value;
        Check.Equal(U32(F, 0), 0xFEEF04BDu, "signature");
        Check.Equal(U32(F, 4), 0x00010000u, "structure version");
        Check.Equal(U32(F, 8), Ms, "file version, high part");
        Check.Equal(U32(F, 12), Ls, "file version, low part");
        Check.Equal(U32(F, 16), Ms, "product version, high part");
        Check.Equal(U32(F, 20), Ls, "product version, low part");
        Check.Equal(U32(F, 24), 0x3Fu, "flags mask");
        Check.Equal(U32(F, 28), 0u, "flags");
        Check.Equal(U32(F, 32), 4u, "operating system (VOS__WINDOWS32)");
        Check.Equal(U32(F, 36), 1u, "file type (VFT_APP)");
        Check.Equal(U32(F, 40), 0u, "subtype");
        Check.Equal(U32(F, 44), 0u, "date, high part");
        Check.Equal(U32(F, 48), 0u, "date, low part");
    }

    const std::u16string Version16(Version.begin(), Version.end());
    const std::map<std::u16string, std::u16string> Expected{
        {u"CompanyName", u"Зорвени"},
        {u"FileDescription", u""},
        {u"FileVersion", Version16},
        {u"InternalName", u"Зорвени"},
        {u"LegalCopyright", u""},
        {u"LegalTrademarks", u""},
        {u"OriginalFilename", u"Зорвени.exe"},
        {u"ProductName", u"Зорвени"},
        {u"ProductVersion", Version16},
        {u"Comments", u"Управление-красные- стрелки. Зелёный- a,s,d,w"},
    };
    const VersionNode* StringInfo = Child(Root, u"StringFileInfo");
    // The block's name is language and code page in hexadecimal: 0x0419, and 0x04E3 = 1251. The
    // Translation pair checked below has to say the same.
    const VersionNode* Table = StringInfo ? Child(*StringInfo, u"041904E3") : nullptr;
    Check.Expect(StringInfo && StringInfo->Children.size() == 1 && Table,
                 "StringFileInfo holds exactly the block 041904E3");
    if (Table) {
        std::map<std::u16string, std::u16string> Actual;
        for (const VersionNode& S : Table->Children) {
            std::u16string Text;
            // Takes two bytes a character; an odd byte at the end is left out.
            for (std::size_t I = 0; I + 1 < S.Value.size(); I += 2) {
                Text += static_cast<char16_t>(U16(S.Value, I));
            }
            Check.Expect(S.Type == 1, Utf8(S.Key) + " is text");
            Check.Expect(!Text.empty() && Text.back() == u'\0', Utf8(S.Key) + " ends in a null");
            // The stored null counts as part of the value but is not in the expected texts, so it
            // goes before the comparison.
            if (!Text.empty() && Text.back() == u'\0') {
                Text.pop_back();
            }
            // For a repeated key emplace reports false and keeps the first text, which is the one
            // compared below.
            Check.Expect(Actual.emplace(S.Key, Text).second, Utf8(S.Key) + " appears once");
        }
        for (const auto& [Key, Text] : Expected) {
            const auto Found = Actual.find(Key);
            Check.Expect(Found != Actual.end(), Utf8(Key) + " is present");
            if (Found != Actual.end()) {
                Check.Expect(Found->second == Text, Utf8(Key) + ": got \"" + Utf8(Found->second) +
                                                        "\", want \"" + Utf8(Text) + "\"");
            }
        }
        // The loop above finds strings that are absent or differ; this one finds those that should
        // not be there.
        for (const auto& [Key, Text] : Actual) {
            Check.Expect(Expected.count(Key) == 1, "no string beyond the record's: " + Utf8(Key));
        }
    }

    const VersionNode* VarInfo = Child(Root, u"VarFileInfo");
    const VersionNode* Translation = VarInfo ? Child(*VarInfo, u"Translation") : nullptr;
    Check.Expect(Translation && Translation->Value.size() == 4,
                 "VarFileInfo holds one Translation pair");
    if (Translation && Translation->Value.size() == 4) {
        Check.Equal<unsigned>(U16(Translation->Value, 0), 0x0419, "translation language");
        Check.Equal<unsigned>(U16(Translation->Value, 2), 1251, "translation code page");
    }
}

// Checks the group's entry, then the image's header, then the image against the .ico file. The
// image's size follows from its parts: 40 for the header, 64 for the palette, 32 rows of 16 bytes
// at 4 bits a pixel, and 32 rows of 4 bytes for the mask, 744 in all.
void CheckIcon(Checker& Check, const Bytes& Group, const Bytes& Image, const Bytes& Ico)
{
    // GRPICONDIR and its one 14-byte entry.
    Check.Equal<std::size_t>(Group.size(), 6 + 14, "MAINICON group size");
    Check.Equal<unsigned>(U16(Group, 2), 1, "MAINICON group type (icon)");
    Check.Equal<unsigned>(U16(Group, 4), 1, "MAINICON image count");
    Check.Equal<unsigned>(Group.at(6), 32, "group entry width");
    Check.Equal<unsigned>(Group.at(7), 32, "group entry height");
    Check.Equal<unsigned>(Group.at(8), 16, "group entry colour count");
    Check.Equal<unsigned>(U16(Group, 10), 1, "group entry planes");
    Check.Equal<unsigned>(U16(Group, 12), 4, "group entry bits a pixel");
    Check.Equal<std::size_t>(U32(Group, 14), Image.size(), "group entry size");

    // The image: BITMAPINFOHEADER, 16-entry palette, 4-bit colours, 1-bit mask.
    Check.Equal<std::size_t>(Image.size(), 40 + 16 * 4 + 32 * 16 + 32 * 4, "icon image size");
    Check.Equal(U32(Image, 0), 40u, "biSize");
    Check.Equal(U32(Image, 4), 32u, "biWidth");
    // Twice the icon's height, as the header counts the 32 rows of colours and the 32 of the mask
    // together.
    Check.Equal(U32(Image, 8), 64u, "biHeight (colours and mask)");
    Check.Equal<unsigned>(U16(Image, 12), 1, "biPlanes");
    Check.Equal<unsigned>(U16(Image, 14), 4, "biBitCount");
    Check.Equal(U32(Image, 16), 0u, "biCompression");

    // The resource carries the .ico's image unchanged.
    const std::size_t Offset = U32(Ico, 18);
    // Offset comes from the .ico's first entry: 6 bytes of file header, then 12 into the entry.
    // The image has to fill the file from there to its end. The sizes are compared first, so the
    // range is built only if they agree.
    Check.Expect(Offset + Image.size() == Ico.size() &&
                     Bytes(Ico.begin() + static_cast<std::ptrdiff_t>(Offset), Ico.end()) == Image,
                 "icon image equals the image in the .ico file");
}

} // namespace

int main(int Argc, char** Argv)
{
    // Exit code 2 is kept for a wrong call; a mismatch or an exception gives 1.
    if (Argc != 6) {
        std::fprintf(stderr, "usage: icon_resources_check VERSION VERSION_RES GROUP_ICON_RES "
                             "ICON_RES ICO_FILE\n");
        return 2;
    }
    try {
        Checker Check;
        CheckVersion(Check, ReadFile(Argv[2]), Argv[1]);
        CheckIcon(Check, ReadFile(Argv[3]), ReadFile(Argv[4]), ReadFile(Argv[5]));
        if (Check.Failures() != 0) {
            return 1;
        }
        std::printf("version record and MAINICON as expected\n");
        return 0;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "FAIL: %s\n", Error.what());
        return 1;
    }
}
