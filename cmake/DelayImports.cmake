# Delay-loaded system DLLs. Under Wine, loading comctl32 costs about a tenth
# of a second at every process start, shell32 most of another, whether or
# not the process shows a control or calls the shell (the console driver and
# the extraction of a large archive do neither). Their functions named in
# cmake/delay/<dll>.def are bound at their first call instead; a function
# not listed there still links, through the ordinary import library, and is
# then loaded at start as before: list it to have it delayed too.
find_program(QMX_DLLTOOL NAMES ${MINGW_TRIPLE}-dlltool x86_64-w64-mingw32-dlltool REQUIRED)

function(qmx_delay_import dll)
  set(def ${CMAKE_SOURCE_DIR}/cmake/delay/${dll}.def)
  set(lib ${CMAKE_BINARY_DIR}/delay/lib${dll}_delay.a)
  add_custom_command(OUTPUT ${lib}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/delay
    COMMAND ${QMX_DLLTOOL} --input-def ${def} --output-delaylib ${lib}
    DEPENDS ${def} COMMENT "Delay-import library of ${dll}")
  add_custom_target(${dll}_delay_lib DEPENDS ${lib})
  add_library(${dll}_delay INTERFACE)
  target_link_libraries(${dll}_delay INTERFACE ${lib} delayimp ${dll})
  add_dependencies(${dll}_delay ${dll}_delay_lib)
endfunction()

qmx_delay_import(comctl32)
qmx_delay_import(shell32)
