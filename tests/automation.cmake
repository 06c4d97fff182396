# End-to-end tests: every scenario under tests/scenarios/, and an autoplay of every level that
# exists (plus the whole game once there is a level). Included from tests/CMakeLists.txt.
#
# A scenario's header may say how it must end and what it needs:
#   # expect-exit: 1                  the exit code (default 0)
#   # expect-output: FILE:LINE: ...   text the run must print
#   # args: --level 3 --seed 7        more options for the game
#   # prefs: accept 1                 a store entry an earlier launch left (one line each)
#   # expect-event: quit              an event the log must hold: a kind, or a kind and value
set(TIDY_E2E_DIR ${CMAKE_CURRENT_BINARY_DIR}/e2e)
file(MAKE_DIRECTORY ${TIDY_E2E_DIR})

file(GLOB TIDY_SCENARIOS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/scenarios/*.scenario)
foreach(scenario IN LISTS TIDY_SCENARIOS)
    get_filename_component(name ${scenario} NAME_WE)
    add_test(NAME scenario.${name}
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidyup> -DSCENARIO=${scenario}
                -DWORK_DIR=${TIDY_E2E_DIR}/${name}
                -P ${CMAKE_CURRENT_LIST_DIR}/automation/run_game.cmake)
    set_tests_properties(scenario.${name} PROPERTIES TIMEOUT 600
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()

# The levels to autoplay: by default every number in the names of the level files, so a file
# that serves two levels names both ("7_8_cafe.json"); levels numbered otherwise are listed by
# hand in TIDY_AUTOPLAY_LEVELS.
if(NOT DEFINED TIDY_AUTOPLAY_LEVELS)
    file(GLOB level_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/*.json)
    set(TIDY_AUTOPLAY_LEVELS)
    foreach(file IN LISTS level_files)
        get_filename_component(fname ${file} NAME_WE)
        string(REGEX MATCHALL "[0-9]+" level_numbers "${fname}")
        list(APPEND TIDY_AUTOPLAY_LEVELS ${level_numbers})
    endforeach()
    list(REMOVE_DUPLICATES TIDY_AUTOPLAY_LEVELS)
    list(SORT TIDY_AUTOPLAY_LEVELS COMPARE NATURAL)
endif()

# The whole game must choose every level once, in order: the run is checked against this list.
set(TIDY_AUTOPLAYS)
foreach(level IN LISTS TIDY_AUTOPLAY_LEVELS)
    list(APPEND TIDY_AUTOPLAYS level${level}:${level})
endforeach()
if(TIDY_AUTOPLAY_LEVELS)
    list(APPEND TIDY_AUTOPLAYS game:0)
endif()
list(JOIN TIDY_AUTOPLAY_LEVELS "," all_levels)
foreach(entry IN LISTS TIDY_AUTOPLAYS)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 name)
    list(GET parts 1 level)
    set(expect_levels)
    if(level EQUAL 0)
        set(expect_levels -DEXPECT_LEVELS=${all_levels})
    endif()
    add_test(NAME autoplay.${name}
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidyup> -DAUTOPLAY_LEVEL=${level}
                ${expect_levels} -DWORK_DIR=${TIDY_E2E_DIR}/autoplay-${name}
                -P ${CMAKE_CURRENT_LIST_DIR}/automation/run_game.cmake)
    set_tests_properties(autoplay.${name} PROPERTIES TIMEOUT 1800
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()
