# The game opens the image and font libraries only when a picture or a text must be made
# (runtime/platform/sdl/lazy_libraries.cpp): its program must not name them as libraries to
# load at start, or every start pays for them and the twenty they pull in again.
find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "readelf -d ${PROGRAM} failed (${code})")
endif()
if(NOT dynamic MATCHES "NEEDED.*libSDL2-2\\.0")
    message(FATAL_ERROR "${PROGRAM} does not load SDL itself: is this the game?\n${dynamic}")
endif()
foreach(lazy SDL2_image SDL2_ttf)
    if(dynamic MATCHES "NEEDED[^\n]*lib${lazy}")
        message(FATAL_ERROR "${PROGRAM} loads lib${lazy} at every start")
    endif()
endforeach()
