# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads variant).
# The program links libgcc, libstdc++ and winpthread statically, so it needs
# no DLL beside the system's own.
#
# VELMORA_WINDOWS_DEPS names the prefix where scripts/build-windows installs the
# Windows builds of our dependencies (libjpeg-turbo, zlib, libpng, libwebp).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(velmora_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${velmora_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${velmora_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${velmora_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${velmora_triple})
if(VELMORA_WINDOWS_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${VELMORA_WINDOWS_DEPS})
  # pkg-config must see the Windows prefix alone, never the build machine's files.
  set(ENV{PKG_CONFIG_LIBDIR} ${VELMORA_WINDOWS_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELMORA_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
