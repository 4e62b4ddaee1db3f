# The Windows build, cross-built with cmake/mingw-w64-x86_64.cmake (scripts/build-windows).
# The generators come from a host-tools build; GoogleTest is built from Debian's sources
# with the cross compiler; test programs run under Wine (scripts/test-windows).
if(NOT CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "The Windows build is a cross build: use scripts/build-windows")
endif()

enable_language(RC)
include(${CMAKE_CURRENT_LIST_DIR}/hosttools.cmake)

set(LV_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${LV_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Someone else's code: our warning rules are not its business.
set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS "")
