#pragma once

// Windows' own headers, for every file of the Windows program: include this, never
// <windows.h> directly. Windows defines VK_SPACE, CLR_INVALID and a few more as macros, with the
// very values the rules name with the same names. The rules' headers (and the pads' keys) come
// first, so that their constants are declared before the macros exist; in code after this the plain
// names are the macros (the same numbers), and the qualified forms (duel::VK_SPACE) cannot be
// written.
#include "duel/colors.h"
#include "duel/key_codes.h"
#include "program/gamepads.h"

#include <windows.h>
