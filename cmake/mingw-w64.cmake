# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the -posix
# compilers, whose C++ runtime has std::thread and friends).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SONAMIRU_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SONAMIRU_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SONAMIRU_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${SONAMIRU_MINGW}-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${SONAMIRU_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
