# Cross-builds the Windows program with the mingw-w64 tool chain for i686.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(BS_MINGW_TRIPLE i686-w64-mingw32)
# The posix thread model, whatever the system's default: only it gives the C++ library its
# threads (std::thread in the shared unit tests), and its winpthread is linked in statically.
find_program(BS_MINGW_CXX NAMES ${BS_MINGW_TRIPLE}-g++-posix ${BS_MINGW_TRIPLE}-g++ REQUIRED)
find_program(BS_MINGW_CC NAMES ${BS_MINGW_TRIPLE}-gcc-posix ${BS_MINGW_TRIPLE}-gcc REQUIRED)
set(CMAKE_CXX_COMPILER "${BS_MINGW_CXX}")
set(CMAKE_C_COMPILER "${BS_MINGW_CC}")
set(CMAKE_RC_COMPILER ${BS_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
