# The glyph atlas: tools/fontgen draws the program's faces with the FreeType engine at build
# time (in a cross build, the build machine's), and lv_glyph_atlas embeds them.
set(LV_GLYPH_ATLAS_DIR ${CMAKE_BINARY_DIR}/generated/glyphatlas)
# The FreeType engine keeps its font matches in the user's cache: here in the build's own.
add_custom_command(
    OUTPUT ${LV_GLYPH_ATLAS_DIR}/glyphatlas.cpp ${LV_GLYPH_ATLAS_DIR}/glyphatlas.bin
    COMMAND ${CMAKE_COMMAND} -E env XDG_CACHE_HOME=${LV_GLYPH_ATLAS_DIR}/cache ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:fontgen> ${LV_GLYPH_ATLAS_DIR}
    DEPENDS fontgen
    COMMENT "Drawing the glyph atlas"
    VERBATIM)
add_library(lv_glyph_atlas STATIC ${LV_GLYPH_ATLAS_DIR}/glyphatlas.cpp)
target_include_directories(lv_glyph_atlas PUBLIC ${CMAKE_SOURCE_DIR})
