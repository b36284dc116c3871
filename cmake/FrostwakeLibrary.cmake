# frostwake_library(NAME DIRS... [DEPS ...])
# A static library of every .cpp below the given folders. Globbing keeps a new file a one-step change;
# CONFIGURE_DEPENDS makes the build notice it.
function(frostwake_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# frostwake_soname(OUT_SONAME OUT_FILE PREFIX NAME)
# The SONAME ("libcurl.so.4") and the file of the shared library libNAME.so that the pkg-config package
# found as PREFIX links: the name the program opens it by at run time is then the one it was built against.
function(frostwake_soname out out_file prefix name)
  foreach(file IN LISTS ${prefix}_LINK_LIBRARIES)
    get_filename_component(base "${file}" NAME)
    if(base STREQUAL "lib${name}.so")
      execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${file}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed
        ERROR_QUIET)
      if(NOT failed AND dump MATCHES "SONAME +([^ \n]+)")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
        set(${out_file} "${file}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "cannot read the SONAME of lib${name}.so (from ${prefix}_LINK_LIBRARIES: ${${prefix}_LINK_LIBRARIES})")
endfunction()

# A link feature that records a library as needed even when nothing calls it directly (the lazily
# opened libraries look their functions up by name): used as $<LINK_LIBRARY:FROSTWAKE_NEEDED,...>.
set(CMAKE_LINK_LIBRARY_USING_FROSTWAKE_NEEDED "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_FROSTWAKE_NEEDED_SUPPORTED TRUE)
