# The browser build, made with emscripten (scripts/build-web): the program as lorvanta.js and
# lorvanta.wasm, its page and its card sets' data files, all in LV_WEB_PAGE_DIR. The
# generators come from a host-tools build. It uses none of emscripten's ports.
if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "The browser build is made with emscripten: use scripts/build-web")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/hosttools.cmake)

set(LV_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page and everything it loads is put")
add_library(Threads::Threads INTERFACE IMPORTED)
# Nothing is loaded as a shared library: position-independent code would only cost.
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)

# The game catches exceptions (the application's exception hook).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# lv_web_page(TARGET): links the program as the page's script and module, with the page's
# own side of the backend, and puts the page beside them.
function(lv_web_page target)
    set(web ${CMAKE_SOURCE_DIR}/platform/backend/web)
    set(os ${CMAKE_SOURCE_DIR}/platform/os/web)
    set(page ${CMAKE_SOURCE_DIR}/shell/web)
    set(libraries ${web}/webpage.js ${os}/storage.js ${os}/module.js)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/shell/main/webstart.cpp
        ${CMAKE_SOURCE_DIR}/cardsets/vortdata.c ${CMAKE_SOURCE_DIR}/cardsets/vortpicture.c
        ${CMAKE_SOURCE_DIR}/cardsets/unpack.c)
    set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${LV_WEB_PAGE_DIR}
        LINK_DEPENDS "${libraries}")
    list(TRANSFORM libraries PREPEND "--js-library=")
    target_link_options(${target} PRIVATE ${libraries}
        -sASYNCIFY -sASYNCIFY_IMPORTS=[lv_page_wait_event,lv_module_fetch,emscripten_sleep]
        -sASYNCIFY_STACK_SIZE=131072
        -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432
        -sENVIRONMENT=web -sEXIT_RUNTIME -sFILESYSTEM=1
        -sEXPORTED_FUNCTIONS=[_main,_lv_page_hidden,_malloc,_free])
    target_link_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O2>)
    # The tab's icon: the program's own picture.
    set(icon ${LV_WEB_PAGE_DIR}/lorvanta.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E copy ${LV_RESOURCE_DIR}/icons/32.png ${icon}
        DEPENDS ${LV_RESOURCE_DIR}/icons/32.png VERBATIM)
    add_custom_target(${target}_icon DEPENDS ${icon})
    add_dependencies(${target}_icon lv_resources) # resgen draws the icon
    add_dependencies(${target} ${target}_icon)
    foreach(file index.html lorvanta-page.js)
        configure_file(${page}/${file} ${LV_WEB_PAGE_DIR}/${file} COPYONLY)
    endforeach()
endfunction()
