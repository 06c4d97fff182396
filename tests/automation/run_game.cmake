# Runs the game headless with a fresh store in WORK_DIR, driven by a scenario (SCENARIO) or by
# the built-in player (AUTOPLAY_LEVEL, 0 for the whole game), and checks the exit code and the
# output that a scenario's header asks for (see tests/automation.cmake). In: PROGRAM, WORK_DIR.
set(expect_exit 0)
set(expect_output "")
set(extra_args)
if(DEFINED AUTOPLAY_LEVEL)
    set(drive --autoplay)
    if(AUTOPLAY_LEVEL GREATER 0)
        list(APPEND drive --level ${AUTOPLAY_LEVEL})
    endif()
else()
    set(drive --scenario ${SCENARIO})
    file(STRINGS ${SCENARIO} header REGEX "^# (expect-exit|expect-output|args):")
    foreach(line IN LISTS header)
        if(line MATCHES "^# expect-exit: *([0-9]+) *$")
            set(expect_exit ${CMAKE_MATCH_1})
        elseif(line MATCHES "^# expect-output: *(.*)$")
            set(expect_output "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^# args: *(.*)$")
            separate_arguments(extra_args UNIX_COMMAND "${CMAKE_MATCH_1}")
        endif()
    endforeach()
endif()

# Relative paths in a scenario (screenshots) land in its own directory.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
    COMMAND ${PROGRAM} --headless --prefs ${WORK_DIR}/prefs ${drive} ${extra_args}
    WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE code
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
message("${out}")
if(NOT code STREQUAL expect_exit)
    message(FATAL_ERROR "exit code ${code}, expected ${expect_exit}")
endif()
if(expect_output)
    string(FIND "${out}" "${expect_output}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the output lacks: ${expect_output}")
    endif()
endif()
