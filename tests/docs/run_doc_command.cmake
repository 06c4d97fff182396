# Runs one command line of the docs (written by doc_examples.py: its arguments, one a line, then
# "exit N") in a folder of its own and checks its exit code. In: PROGRAM, COMMAND_FILE, WORK_DIR.
file(STRINGS ${COMMAND_FILE} lines)
list(POP_BACK lines last)
string(REGEX REPLACE "^exit " "" expected "${last}")
include(${CMAKE_CURRENT_LIST_DIR}/../own_work_dir.cmake)
execute_process(COMMAND ${PROGRAM} ${lines} WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REPLACE ";" " " shown "${lines}")
if(NOT code STREQUAL expected)
    message(FATAL_ERROR "tidyup ${shown}\nexit code ${code}, expected ${expected}\n${out}")
endif()
message("tidyup ${shown}: exit ${code}\n${out}")
file(REMOVE_RECURSE ${WORK_DIR})
