# Cross-compiling for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64).
# The POSIX thread model, whose standard library has std::mutex (GoogleTest needs it); linked
# statically, its winpthread adds no DLL.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZORVENI_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZORVENI_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZORVENI_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZORVENI_MINGW_TRIPLE}-windres)

# Libraries and headers from the MinGW tree only; build tools (python3, wine) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ZORVENI_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -O2 rather than CMake's -O3 for release: smaller, and MinGW's GCC 12 at -O3 warns falsely
# (-Wrestrict) inside std::string's operator+.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
