# Runs of the game binary on hostile input and hostile surroundings: each ends with its exit
# code and one message, never a crash or a silent half-written file.

# A full disk: /dev/full refuses every byte. The run must say so and fail.
foreach(output screenshot events dump-state)
    tidy_e2e_exit(e2e.full_disk_${output}_exits_1 1 "--headless;--max-seconds;0.2;--${output};/dev/full"
        "/dev/full: cannot write the file \\(No space left on device\\)")
endforeach()
# A folder that cannot be: the game binary is a file, so nothing fits inside it.
tidy_e2e_exit(e2e.unwritable_dump_exits_1 1
    "--headless;--max-seconds;0.2;--dump-state;$<TARGET_FILE:tidyup>/state.json"
    "state\\.json: cannot write the file \\(Not a directory\\)")

# --level outside the levels the play scene hosts: the range comes from the content.
foreach(level 0 99 2147483647)
    tidy_e2e_exit(e2e.level_${level}_exits_2 2 "--headless;--max-seconds;0.2;--level;${level}"
        "--level ${level}: there is no such level \\(the levels are 1[0-9, to]*\\)")
endforeach()
tidy_e2e_exit(e2e.level_1_runs 0 "--headless;--max-seconds;0.2;--level;1")

# The monkey on every level (numbered by the level files, as the autoplays are), a few seeds
# each, in the sanitizer build: random gestures first, then the built-in player must still
# finish the level.
if(TIDY_SANITIZE)
    file(GLOB monkey_level_files ${CMAKE_SOURCE_DIR}/assets/levels/*.json)
    set(monkey_levels)
    foreach(file IN LISTS monkey_level_files)
        get_filename_component(fname ${file} NAME_WE)
        string(REGEX MATCH "[0-9]+" level_number "${fname}")
        if(level_number)
            list(APPEND monkey_levels ${level_number})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES monkey_levels)
    foreach(level IN LISTS monkey_levels)
        foreach(seed 1 2 3)
            set(name monkey.level${level}.seed${seed})
            tidy_e2e_exit(${name} 0
                "--headless;--monkey;15;--autoplay;--level;${level};--seed;${seed};--prefs;prefs.txt"
                "autoplay: level ${level} finished")
            set_tests_properties(${name} PROPERTIES TIMEOUT 900
                ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
        endforeach()
    endforeach()
endif()

# A number no double holds used to end the run with an uncaught exception, naming no file.
tidy_e2e_exit(e2e.huge_number_exits_3 3
    "--headless;--max-seconds;0.2;--assets;${CMAKE_CURRENT_SOURCE_DIR}/fixtures/content/huge_number"
    "huge_number/game\\.json:2:21: the number 1e999 is too large")

# The files a run writes: links someone left are not followed, a missing folder refuses every
# output alike, and two runs never splice one events file (tests/output_files.cmake).
foreach(mode links nofolder two_runs)
    add_test(NAME e2e.output_files_${mode} COMMAND ${CMAKE_COMMAND}
        "-DPROGRAM=$<TARGET_FILE:tidyup>" "-DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/output_${mode}"
        "-DMODE=${mode}" -P ${CMAKE_CURRENT_SOURCE_DIR}/output_files.cmake)
    set_tests_properties(e2e.output_files_${mode} PROPERTIES TIMEOUT 60
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()
# A pipe where a sound recipe should be: the run goes on without that sound and SIGTERM still
# ends it within a second.
add_test(NAME e2e.sigterm_ends_a_run_with_a_pipe_for_a_recipe
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sigterm_ends_run.sh $<TARGET_FILE:tidyup>
        ${CMAKE_SOURCE_DIR}/assets)
set_tests_properties(e2e.sigterm_ends_a_run_with_a_pipe_for_a_recipe PROPERTIES TIMEOUT 60)
