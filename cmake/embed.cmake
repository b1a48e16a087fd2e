# bs_embed_resources(<target> FUNCTION <name> BASE <dir> FILES <relative paths...>)
# Compiles the files into <target>, reachable through bs::<name>(relativePath).
function(bs_embed_resources target)
    cmake_parse_arguments(ARG "" "FUNCTION;BASE" "FILES" ${ARGN})
    set(out "${CMAKE_CURRENT_BINARY_DIR}/${ARG_FUNCTION}.cpp")
    set(deps "")
    foreach(file IN LISTS ARG_FILES)
        list(APPEND deps "${ARG_BASE}/${file}")
    endforeach()
    string(REPLACE ";" "|" fileList "${ARG_FILES}")
    add_custom_command(
        OUTPUT "${out}"
        COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DFUNCTION=${ARG_FUNCTION}" "-DBASE=${ARG_BASE}"
                "-DFILES=${fileList}" -P "${PROJECT_SOURCE_DIR}/cmake/embedFiles.cmake"
        DEPENDS ${deps} "${PROJECT_SOURCE_DIR}/cmake/embedFiles.cmake"
        COMMENT "Embedding ${ARG_FUNCTION}"
        VERBATIM)
    target_sources(${target} PRIVATE "${out}")
endfunction()
