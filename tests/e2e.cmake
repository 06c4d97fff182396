# End-to-end runs of the game binary. tidy_e2e_exit(NAME EXPECTED ARGS [STDERR_MATCHES regex])
# checks the exact exit code (and, when given, the error message) of `tidyup ARGS`.
function(tidy_e2e_exit name expected args)
    set(extra)
    if(ARGN)
        set(extra "-DSTDERR_MATCHES=${ARGN}")
    endif()
    string(REPLACE ";" "|" joined "${args}")
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} "-DPROGRAM=$<TARGET_FILE:tidyup>"
        "-DARGS=${joined}" "-DEXPECTED=${expected}" ${extra}
        "-DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/${name}"
        -P ${CMAKE_CURRENT_SOURCE_DIR}/expect_exit.cmake)
endfunction()

set(TIDY_CONTENT_FIXTURES ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/content)

tidy_e2e_exit(e2e.headless_one_second 0 "--headless;--max-seconds;1")
tidy_e2e_exit(e2e.broken_scene_exits_3 3
    "--headless;--max-seconds;1;--assets;${TIDY_CONTENT_FIXTURES}/broken_assets"
    "consent\\.json: Main Camera: Camera\\.size: expected a number")
tidy_e2e_exit(e2e.missing_assets_exit_3 3 "--headless;--assets;${TIDY_CONTENT_FIXTURES}/nowhere"
    "nowhere/game\\.json: cannot open the file")
tidy_e2e_exit(e2e.bad_flag_exits_2 2 "--headless;--max-seconds;soon" "--max-seconds expects")

# A window run where no display answers says so and points at --headless instead of running
# unseen on SDL's offscreen driver. XDG_RUNTIME_DIR goes too, or a Wayland socket could be found.
tidy_e2e_exit(e2e.window_without_display_exits_2 2 "--max-seconds;1;--mute"
    "no display found.*--headless runs without one")
set_tests_properties(e2e.window_without_display_exits_2 PROPERTIES ENVIRONMENT_MODIFICATION
    "DISPLAY=unset:;WAYLAND_DISPLAY=unset:;XDG_RUNTIME_DIR=unset:;SDL_VIDEODRIVER=unset:")

add_test(NAME e2e.first_scene_plays_music COMMAND ${CMAKE_COMMAND} "-DPROGRAM=$<TARGET_FILE:tidyup>"
    "-DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/music" -P ${CMAKE_CURRENT_SOURCE_DIR}/music_plays.cmake)
# The parents' corner switched both off in an earlier run: the device hears nothing at all.
add_test(NAME e2e.music_and_sounds_off_are_silent COMMAND ${CMAKE_COMMAND}
    "-DPROGRAM=$<TARGET_FILE:tidyup>" "-DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/silent"
    "-DPREFS=music_off 1;sounds_off 1" -DEXPECT_SILENCE=1 -P ${CMAKE_CURRENT_SOURCE_DIR}/music_plays.cmake)

# The launch frame, then the consent screen: the frames a window start presents, as the dummy
# driver saves them.
add_test(NAME e2e.launch_frame_then_the_consent_screen COMMAND ${CMAKE_COMMAND}
    "-DPROGRAM=$<TARGET_FILE:tidyup>" "-DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/launch_frame"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/launch_frame.cmake)

# The image and font libraries are not loaded at start.
add_test(NAME e2e.image_and_font_libraries_not_loaded_at_start COMMAND ${CMAKE_COMMAND}
    "-DPROGRAM=$<TARGET_FILE:tidyup>" "-DNOT_NEEDED=SDL2_image;SDL2_ttf"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/needed_libraries.cmake)
# Nor the C++ runtime, where the build links it into the program.
if(TIDY_STATIC_CXX_RUNTIME)
    add_test(NAME e2e.cxx_runtime_not_loaded_at_start COMMAND ${CMAKE_COMMAND}
        "-DPROGRAM=$<TARGET_FILE:tidyup>" "-DNOT_NEEDED=stdc++;gcc_s"
        -P ${CMAKE_CURRENT_SOURCE_DIR}/needed_libraries.cmake)
endif()
