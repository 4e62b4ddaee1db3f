# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which
# std::thread needs). Everything is linked statically, so the program's folder runs on a
# machine with nothing but Windows installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LV_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LV_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LV_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${LV_MINGW}-windres)
set(CMAKE_OBJDUMP ${LV_MINGW}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${LV_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No link time in the files' headers (nor the checksum that follows from it): the same
# sources link to the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# Test programs run through Wine, in the prefix that scripts/test-windows prepares.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec)
