# End-to-end checks of the files a run writes, each in a fresh WORK_DIR:
#   MODE=links     someone's links at the old temporary names and at the file: none is followed
#   MODE=nofolder  every output into a folder that is not there: refused alike, nothing made
#   MODE=two_runs  a second run on the events file a running game writes is refused; the
#                  first, killed, leaves every line whole
#   cmake -DPROGRAM=... -DWORK_DIR=... -DMODE=... -P output_files.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(quick --headless --max-seconds 0.2)

function(expect_text path want)
    file(READ "${path}" got)
    if(NOT got STREQUAL want)
        message(FATAL_ERROR "${path} holds \"${got}\", expected \"${want}\"")
    endif()
endfunction()

# Every line of an events file is JSON and the last one ends; gives the number of lines.
function(expect_json_lines path count_var)
    file(READ "${path}" text)
    if(text STREQUAL "" OR NOT text MATCHES "\n$")
        message(FATAL_ERROR "${path} is empty or its last line is cut:\n${text}")
    endif()
    string(REPLACE ";" "," text "${text}")  # a list separator to CMake; inside JSON text only
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    foreach(line IN LISTS lines)
        string(JSON kind ERROR_VARIABLE bad GET "${line}" kind)
        if(bad)
            message(FATAL_ERROR "${path}: a line that is not a whole event: ${line}")
        endif()
    endforeach()
    list(LENGTH lines n)
    set(${count_var} ${n} PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "links")
    file(WRITE "${WORK_DIR}/victim.txt" "not yours\n")
    foreach(name state.json.tmp shot.png.tmp events.jsonl.tmp)
        file(CREATE_LINK "${WORK_DIR}/victim.txt" "${WORK_DIR}/${name}" SYMBOLIC)
    endforeach()
    execute_process(COMMAND "${PROGRAM}" ${quick} --dump-state "${WORK_DIR}/state.json"
        --screenshot "${WORK_DIR}/shot.png" --events "${WORK_DIR}/events.jsonl"
        RESULT_VARIABLE code ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "exit code ${code}, expected 0:\n${err}")
    endif()
    expect_text("${WORK_DIR}/victim.txt" "not yours\n")
    foreach(name state.json shot.png events.jsonl)
        if(IS_SYMLINK "${WORK_DIR}/${name}" OR NOT EXISTS "${WORK_DIR}/${name}")
            message(FATAL_ERROR "${name} was not written as a file of its own")
        endif()
    endforeach()

    # A link at the events file itself is refused, not followed.
    file(CREATE_LINK "${WORK_DIR}/victim.txt" "${WORK_DIR}/linked.jsonl" SYMBOLIC)
    execute_process(COMMAND "${PROGRAM}" ${quick} --events "${WORK_DIR}/linked.jsonl"
        RESULT_VARIABLE code ERROR_VARIABLE err)
    if(NOT code EQUAL 1 OR NOT err MATCHES "linked\\.jsonl: cannot write the file \\(a symbolic link")
        message(FATAL_ERROR "exit code ${code}, expected 1 and the link named:\n${err}")
    endif()
    expect_text("${WORK_DIR}/victim.txt" "not yours\n")

elseif(MODE STREQUAL "nofolder")
    foreach(output screenshot:x.png dump-state:x.json events:x.jsonl)
        string(REPLACE ":" ";" parts "${output}")
        list(GET parts 0 flag)
        list(GET parts 1 name)
        execute_process(COMMAND "${PROGRAM}" ${quick} --${flag} "${WORK_DIR}/nofolder/${name}"
            RESULT_VARIABLE code ERROR_VARIABLE err)
        string(REPLACE "." "\\." pattern "nofolder/${name}")
        if(NOT code EQUAL 1 OR NOT err MATCHES
                "${pattern}: cannot write the file \\(No such file or directory\\)")
            message(FATAL_ERROR "--${flag}: exit code ${code}, expected 1 and the reason:\n${err}")
        endif()
        if(EXISTS "${WORK_DIR}/nofolder")
            message(FATAL_ERROR "--${flag} made the folder")
        endif()
    endforeach()

elseif(MODE STREQUAL "two_runs")
    # The first game runs until it is killed; the second starts once the first has written.
    set(events "${WORK_DIR}/events.jsonl")
    execute_process(COMMAND sh -c "
        \"$0\" --headless --max-seconds 1000000 --events \"$1\" 2>/dev/null & first=$!
        tries=0
        while [ ! -s \"$1\" ] && [ $tries -lt 400 ]; do sleep 0.05; tries=$((tries + 1)); done
        \"$0\" --headless --max-seconds 0.2 --events \"$1\"; second=$?
        kill -KILL $first; wait $first
        exit $second" "${PROGRAM}" "${events}"
        RESULT_VARIABLE code ERROR_VARIABLE err)
    if(NOT code EQUAL 1 OR NOT err MATCHES
            "events\\.jsonl: cannot write the file \\(another run is writing it\\) \\(--events\\)")
        message(FATAL_ERROR "the second run: exit code ${code}, expected 1 and why:\n${err}")
    endif()
    expect_json_lines("${events}" lines)
    if(lines LESS 2)
        message(FATAL_ERROR "the killed run left ${lines} lines")
    endif()
else()
    message(FATAL_ERROR "MODE must be links, nofolder or two_runs")
endif()
