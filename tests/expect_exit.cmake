# Runs PROGRAM with ARGS (separated by "|") and checks that it exits with EXPECTED and, when
# STDERR_MATCHES is given, that its error output matches that regular expression.
#   cmake -DPROGRAM=... -DARGS="--headless|--max-seconds|1" -DEXPECTED=0 -P expect_exit.cmake
#   WORK_DIR: the run's own folder (see own_work_dir.cmake); relative paths in ARGS land there.
string(REPLACE "|" ";" args "${ARGS}")
include(${CMAKE_CURRENT_LIST_DIR}/own_work_dir.cmake)
execute_process(COMMAND "${PROGRAM}" ${args} WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${code}" STREQUAL "${EXPECTED}")
    message(FATAL_ERROR "${PROGRAM} ${args}\nexit code ${code}, expected ${EXPECTED}\n"
        "stdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED STDERR_MATCHES AND NOT err MATCHES "${STDERR_MATCHES}")
    message(FATAL_ERROR "stderr does not match \"${STDERR_MATCHES}\":\n${err}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
