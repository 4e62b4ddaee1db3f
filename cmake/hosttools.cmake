# The generators draw with cairo and run at build time. A cross build makes them with the
# build machine's own compiler, in a build of their own inside the cross build's folder,
# and imports the programs under their usual target names.
include(ExternalProject)

set(LV_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
set(LV_HOST_RESGEN ${LV_HOST_TOOLS_DIR}/bin/resgen)
set(LV_HOST_CARDGEN ${LV_HOST_TOOLS_DIR}/cardsets/generator/cardgen)
set(LV_HOST_FONTGEN ${LV_HOST_TOOLS_DIR}/bin/fontgen)

ExternalProject_Add(lv_host_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${LV_HOST_TOOLS_DIR}
    CMAKE_ARGS -DLV_HOST_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    # Always asked, so an edited generator is rebuilt; an up-to-date one costs a make check.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${LV_HOST_RESGEN} ${LV_HOST_CARDGEN} ${LV_HOST_FONTGEN})

foreach(tool resgen cardgen fontgen)
    string(TOUPPER ${tool} upper)
    add_executable(${tool} IMPORTED GLOBAL)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${LV_HOST_${upper}})
    add_dependencies(${tool} lv_host_tools)
endforeach()
