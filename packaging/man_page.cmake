# The man pages are made from the programs' own --help and --version each time a program is
# built, so they cannot fall behind it; PROGRAM.h2m beside this file adds the sections --help has
# no room for. Called where the program's target is made (a build step must be added there).
find_program(HELP2MAN help2man REQUIRED)

function(tracewell_man_page program description)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${HELP2MAN} --no-info --section=1 "--name=${description}"
            --include=${PROJECT_SOURCE_DIR}/packaging/${program}.h2m --output=${page} $<TARGET_FILE:${program}>
    COMMENT "Man page ${program}.1 from ${program} --help"
    VERBATIM)
endfunction()
