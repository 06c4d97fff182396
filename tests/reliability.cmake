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
