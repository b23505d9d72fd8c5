# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix thread model).
#
#   apt-get install -y --no-install-recommends g++-mingw-w64-x86-64-posix wine wine64
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#
# The programs are linked with -static, so an .exe needs no DLL of the compiler
# (libgcc, libstdc++, libwinpthread): it imports only KERNEL32.dll, msvcrt.dll
# and whatever Windows system DLLs the code itself calls.
#
# When Wine is installed, cmake/wine-launcher.sh becomes CMAKE_CROSSCOMPILING_EMULATOR, so
# ctest runs the test programs through it (their tests are listed when ctest runs, so the
# build itself needs no Wine).  Set COGO_WINE to a
# launcher of your own, or to an empty string to run no emulator at all.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)

# Debian's g++-mingw-w64-x86-64-posix installs the *-posix names; the plain
# names are alternatives that may point at the win32 thread model instead.
find_program(MINGW_CC  NAMES ${MINGW_TRIPLET}-gcc-posix ${MINGW_TRIPLET}-gcc REQUIRED)
find_program(MINGW_CXX NAMES ${MINGW_TRIPLET}-g++-posix ${MINGW_TRIPLET}-g++ REQUIRED)
find_program(MINGW_RC  NAMES ${MINGW_TRIPLET}-windres)
set(CMAKE_C_COMPILER   ${MINGW_CC})
set(CMAKE_CXX_COMPILER ${MINGW_CXX})
if(MINGW_RC)
  set(CMAKE_RC_COMPILER ${MINGW_RC})
endif()

# Headers and libraries come from the MinGW sysroot only; programs (code
# generators, the shell) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static libgcc, libstdc++ and winpthread: no compiler DLL next to the .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Wine as the emulator.  On Debian 12 the launcher is `wine` (a script that
# starts /usr/lib/wine/wine64 when wine32 is absent); there is no `wine64`
# in PATH there, but other systems have one, so both names are tried.
if(NOT DEFINED COGO_WINE)
  find_program(COGO_WINE_FOUND NAMES wine wine64 wine-stable)
  if(COGO_WINE_FOUND)
    # Through the launcher beside this file: a prefix of the project's own, quiet.
    set(COGO_WINE ${CMAKE_CURRENT_LIST_DIR}/wine-launcher.sh ${COGO_WINE_FOUND})
  else()
    set(COGO_WINE "")
  endif()
endif()
if(COGO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${COGO_WINE})
endif()
