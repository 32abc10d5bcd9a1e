// A small program for the hardening checks' own test: built hardened it must pass them, and
// built without any one of the measures it must fail, naming that one. It copies a text of
// unknown length into an array on the stack (what FORTIFY and the stack protector guard), in
// functions of its own that are called through a pointer (what CET's landing pads guard).
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

__attribute__((noinline)) int Length(const char* Text)
{
    return static_cast<int>(std::strlen(Text));
}

__attribute__((noinline)) int Copy(const char* Text)
{
    char Buffer[64];
    std::strcpy(Buffer, Text);
    return Length(Buffer);
}

__attribute__((noinline)) int Twice(const char* Text)
{
    return 2 * Copy(Text);
}

__attribute__((noinline)) int Thrice(const char* Text)
{
    return 3 * Copy(Text);
}

int (*volatile Pick)(const char*) = Copy;
int (*volatile PickTwice)(const char*) = Twice;
int (*volatile PickThrice)(const char*) = Thrice;

} // namespace

#ifdef _WIN32
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR Line, int)
{
    return Pick(Line) + PickTwice(Line) + PickThrice(Line);
}
#else
int main(int argc, char** argv)
{
    return Pick(argv[0]) + PickTwice(argv[0]) + PickThrice(argv[0]) + argc;
}
#endif
