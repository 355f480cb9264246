# Makes `target`, which copies data files beside the program.
#   ship(<target> <folder in the build> <source folder> <pattern>...)
function(ship target destination source)
    list(TRANSFORM ARGN PREPEND ${source}/)
    file(GLOB files CONFIGURE_DEPENDS RELATIVE ${source} ${ARGN})
    set(copies)
    foreach(file IN LISTS files)
        cmake_path(SET copy NORMALIZE ${CMAKE_BINARY_DIR}/${destination}/${file})
        add_custom_command(OUTPUT ${copy} DEPENDS ${source}/${file}
                           COMMAND ${CMAKE_COMMAND} -E copy ${source}/${file} ${copy}
                           COMMENT "Copying ${file}")
        list(APPEND copies ${copy})
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${copies})
endfunction()
