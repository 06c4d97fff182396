# A run's own folder: WORK_DIR is emptied and made afresh, becomes the run's working folder, and
# holds the user folders (store, caches) the game would otherwise find in the home folder, so no
# run reads what an earlier one left. Included by the scripts that run the game binary; the caller
# removes the folder once the run has passed (a failed run's files stay to be looked at).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
foreach(xdg DATA CACHE CONFIG)
    file(MAKE_DIRECTORY ${WORK_DIR}/xdg-${xdg})
    set(ENV{XDG_${xdg}_HOME} ${WORK_DIR}/xdg-${xdg})
endforeach()
