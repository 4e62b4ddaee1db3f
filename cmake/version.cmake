# The version is stated once, in project(); everything that carries it is made from it here
# or reads it from there (the scripts). The Debian changelog's newest entry must name the same
# version, being a record of releases the build cannot write: a mismatch stops the configure.
configure_file(${CMAKE_SOURCE_DIR}/cmake/programversion.h.in ${CMAKE_BINARY_DIR}/generated/programversion.h @ONLY)

file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog lv_changelog_head LIMIT_COUNT 1)
string(REGEX MATCH "^lorvanta \\(([^)]*)\\)" lv_changelog_entry "${lv_changelog_head}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog's newest entry is for version '${CMAKE_MATCH_1}', "
        "the project's is ${PROJECT_VERSION}: add an entry for the new version")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
