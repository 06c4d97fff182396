# The game opens the image and font libraries only when a picture or a text must be made
# (runtime/platform/sdl/lazy_libraries.cpp): its program must not name them as libraries to
# load at start, or every start pays for them and the twenty they pull in again. The C++
# runtime is linked into the program (CMakeLists.txt) for the same reason. NOT_NEEDED names the
# libraries (without "lib") the program must not load at start.
if(NOT DEFINED NOT_NEEDED)
    message(FATAL_ERROR "NOT_NEEDED is not set")
endif()
find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "readelf -d ${PROGRAM} failed (${code})")
endif()
if(NOT dynamic MATCHES "NEEDED.*libSDL2-2\\.0")
    message(FATAL_ERROR "${PROGRAM} does not load SDL itself: is this the game?\n${dynamic}")
endif()
# readelf shows each as "Shared library: [libNAME.so.N]" or "[libNAME-2.0.so.N]"; searched as
# plain text, since names like stdc++ are not regular expressions.
foreach(lazy IN LISTS NOT_NEEDED)
    foreach(after . -)
        string(FIND "${dynamic}" "[lib${lazy}${after}" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "${PROGRAM} loads lib${lazy} at every start")
        endif()
    endforeach()
endforeach()
