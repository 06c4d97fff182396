# The docs' runnable examples, run as tests so the docs stay true (tests/docs/doc_examples.py
# says which blocks count). They are found again whenever a doc changes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TIDY_DOC_EXAMPLES ${CMAKE_CURRENT_BINARY_DIR}/doc-examples)
file(GLOB tidy_docs ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/*.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${tidy_docs} ${CMAKE_CURRENT_LIST_DIR}/docs/doc_examples.py)
execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/docs/doc_examples.py
            ${CMAKE_SOURCE_DIR} ${TIDY_DOC_EXAMPLES}
    RESULT_VARIABLE found_examples)
if(NOT found_examples EQUAL 0)
    message(FATAL_ERROR "the docs' examples could not be read (tests/docs/doc_examples.py)")
endif()

file(GLOB doc_scenarios ${TIDY_DOC_EXAMPLES}/*.scenario)
foreach(scenario IN LISTS doc_scenarios)
    get_filename_component(name ${scenario} NAME_WLE)
    add_test(NAME doc.${name}
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidyup> -DSCENARIO=${scenario}
                -DWORK_DIR=${TIDY_E2E_DIR}/doc.${name}
                -P ${CMAKE_CURRENT_LIST_DIR}/automation/run_game.cmake)
    set_tests_properties(doc.${name} PROPERTIES TIMEOUT 600
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()

file(GLOB doc_commands ${TIDY_DOC_EXAMPLES}/*.command)
foreach(command IN LISTS doc_commands)
    get_filename_component(name ${command} NAME_WLE)
    add_test(NAME doc.${name}
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tidyup> -DCOMMAND_FILE=${command}
                -DWORK_DIR=${TIDY_E2E_DIR}/doc.${name}
                -P ${CMAKE_CURRENT_LIST_DIR}/docs/run_doc_command.cmake)
    set_tests_properties(doc.${name} PROPERTIES TIMEOUT 1800
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()

# Whole source files in the docs: a .cpp is compiled as the game's files are (a test builds it, so
# one that no longer compiles fails the run and names the doc's line), and a copy of a file of
# the source tree must be that file as it is.
file(GLOB doc_paths ${TIDY_DOC_EXAMPLES}/*.path)
foreach(path_file IN LISTS doc_paths)
    get_filename_component(name ${path_file} NAME_WLE)
    file(STRINGS ${path_file} shown_path)
    get_filename_component(extension ${shown_path} LAST_EXT)
    set(source ${TIDY_DOC_EXAMPLES}/${name}${extension})
    if(extension STREQUAL ".cpp")
        string(REPLACE "." "_" target doc_example_${name})
        string(REPLACE "-" "_" target ${target})
        add_library(${target} OBJECT EXCLUDE_FROM_ALL ${source})
        target_link_libraries(${target} PRIVATE tidy_game)
        add_test(NAME doc.${name}.compiles
            COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${target})
    endif()
    if(EXISTS ${CMAKE_SOURCE_DIR}/${shown_path})
        add_test(NAME doc.${name}.is_${shown_path}
            COMMAND ${CMAKE_COMMAND} -E compare_files ${source} ${CMAKE_SOURCE_DIR}/${shown_path})
    endif()
endforeach()
