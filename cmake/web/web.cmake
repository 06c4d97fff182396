# The browser build, configured by scripts/web.sh through emcmake: the SDL family and FreeType
# from the prefix cmake/web/build-sdl.sh fills, nlohmann-json from the Debian package, and the
# link settings of the page's module. Tests, benchmarks and tools stay native.
set(TIDY_WEB_PREFIX "$ENV{HOME}/.cache/tidyup-web/prefix" CACHE PATH
    "Where the SDL family for WebAssembly is installed")
set(TIDY_WEB_JSON_INCLUDE "/usr/include" CACHE PATH "The folder that holds nlohmann/json.hpp")
set(TIDY_WEB_FONT "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf" CACHE FILEPATH
    "The font packed into the page, at the path game.json names")
set(TIDY_BUILD_TESTS OFF)
set(TIDY_BUILD_BENCH OFF)

# Only nlohmann's folder: the rest of /usr/include is the native system's and must stay out.
set(web_json_dir "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_json_dir}")
file(CREATE_LINK "${TIDY_WEB_JSON_INCLUDE}/nlohmann" "${web_json_dir}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_json_dir}")

set(web_libs)
foreach(lib SDL2_ttf SDL2_image freetype SDL2)
    # Looked up afresh each time: a cached path would outlive a change of TIDY_WEB_PREFIX.
    unset(web_lib_${lib} CACHE)
    find_file(web_lib_${lib} lib${lib}.a PATHS "${TIDY_WEB_PREFIX}/lib" NO_DEFAULT_PATH
              NO_CMAKE_FIND_ROOT_PATH)
    if(NOT web_lib_${lib})
        message(FATAL_ERROR "lib${lib}.a is not in ${TIDY_WEB_PREFIX}/lib: run scripts/web.sh")
    endif()
    list(APPEND web_libs "${web_lib_${lib}}")
endforeach()
# Emscripten keeps SDL 1 headers of its own on the include path: ours come first.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 BEFORE INTERFACE "${TIDY_WEB_PREFIX}/include/SDL2"
                           "${TIDY_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE ${web_libs})

# Game code throws content errors and catches them: exceptions on, everywhere, as WebAssembly's
# own (smaller than -fexceptions, and no JavaScript trampoline around each call that may throw).
add_compile_options(-fwasm-exceptions)
# libc++ 13 has coroutines only as <experimental/coroutine> (runtime/time/coroutine.h picks it),
# and clang 14 warns once per routine that it prefers the standard header, which is not there.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The font as the page packs it (cmake/web/subset_font.py): half the font's download. Without
# Debian's fontTools, the whole font.
set(web_font "${CMAKE_BINARY_DIR}/web-font.ttf")
execute_process(
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/cmake/web/subset_font.py" "${TIDY_WEB_FONT}"
            "${web_font}" "${CMAKE_SOURCE_DIR}/assets"
    RESULT_VARIABLE web_font_failed ERROR_VARIABLE web_font_error OUTPUT_QUIET)
if(web_font_failed)
    message(STATUS "web: packing ${TIDY_WEB_FONT} whole, it cannot be cut down: ${web_font_error}")
    set(web_font "${TIDY_WEB_FONT}")
endif()

# The rooms' own files (their levels and pictures), packed apart from the rest: the page
# fetches them once the first frame is on the screen (web/index.html). Everything else, the
# consent screen's scene, pictures, texts and font among it, comes with the module.
function(tidy_web_split_assets first_var later_var)
    file(GLOB sprite_dirs RELATIVE "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_SOURCE_DIR}/assets/sprites/*")
    file(GLOB top RELATIVE "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_SOURCE_DIR}/assets/*")
    set(later levels ${sprite_dirs})
    list(REMOVE_ITEM later sprites/shell sprites/README.md)
    set(first ${top} sprites/shell)
    list(REMOVE_ITEM first levels sprites README.md)
    set(${first_var} ${first} PARENT_SCOPE)
    set(${later_var} ${later} PARENT_SCOPE)
endfunction()

# The module the page loads: tidyup.js, tidyup.wasm and tidyup.data (what the first screen
# needs and the font), and tidyup-rooms.js with tidyup-rooms.data, fetched after it.
function(tidy_web_program target)
    set(web "${CMAKE_SOURCE_DIR}/web")
    set(funcs "${CMAKE_SOURCE_DIR}/cmake/web/library_funcs.json")
    set_target_properties(${target} PROPERTIES SUFFIX ".js")
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=64MB
        -sEXIT_RUNTIME=0
        -sEXPORTED_FUNCTIONS=['_main','_tidy_screen_point','_tidy_clock']
        -sEXPORTED_RUNTIME_METHODS=['ccall']
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}"
        -lidbfs.js
        "--pre-js=${web}/pre.js"
        "--preload-file=${web_font}@${TIDY_WEB_FONT}"
        # Sound recipes are read from assets/; the rest of the tree is not the page's business.
        "--exclude-file=*.md")
    tidy_web_split_assets(first later)
    foreach(part ${first})
        target_link_options(${target} PRIVATE "--preload-file=${CMAKE_SOURCE_DIR}/assets/${part}@/assets/${part}")
    endforeach()
    set(later_args)
    foreach(part ${later})
        list(APPEND later_args "${CMAKE_SOURCE_DIR}/assets/${part}@/assets/${part}")
    endforeach()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND python3 "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py" tidyup-rooms.data
                --preload ${later_args} --exclude "*.md" --js-output=tidyup-rooms.js
        WORKING_DIRECTORY "${CMAKE_BINARY_DIR}" VERBATIM)
    # Repack when content changes, even if no code did.
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets} "${web}/pre.js" "${funcs}"
                 "${web_font}")
endfunction()
