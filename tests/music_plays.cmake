# The first scene plays the music: a window run on SDL's dummy video driver with the disk audio
# driver must write sound that is not silence. Run by CTest with -DPROGRAM and -DWORK_DIR.
# Rendered sounds are cached in the run's own folder, never in the user's.
# With -DPREFS="key value;..." the store starts with those entries; with -DEXPECT_SILENCE=1 the
# run must write nothing but silence (the parents switched the music and sounds off).
include(${CMAKE_CURRENT_LIST_DIR}/own_work_dir.cmake)
if(DEFINED PREFS)
    string(REPLACE ";" "\n" prefs_text "${PREFS}")
    file(WRITE ${WORK_DIR}/prefs.txt "${prefs_text}\n")
endif()
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} disk)
set(ENV{SDL_DISKAUDIOFILE} ${WORK_DIR}/audio.raw)
execute_process(COMMAND ${PROGRAM} --max-seconds 3 --prefs ${WORK_DIR}/prefs.txt
    RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET TIMEOUT 120)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the game exited with ${code}")
endif()
if(NOT EXISTS ${WORK_DIR}/audio.raw)
    message(FATAL_ERROR "no sound was written")
endif()
# The device plays silence while the sounds are made at start-up; after that, the music.
file(READ ${WORK_DIR}/audio.raw samples HEX)
string(REGEX REPLACE "0" "" loud "${samples}")
if(EXPECT_SILENCE AND NOT loud STREQUAL "")
    message(FATAL_ERROR "music and sounds are off, yet the game wrote sound")
elseif(NOT EXPECT_SILENCE AND loud STREQUAL "")
    message(FATAL_ERROR "the music wrote only silence")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
