# The installation tree is what the build ships. Every build brings the
# application folder back to the shipped files: each is copied in when it is
# missing or differs (a settings file a run changed comes back as shipped),
# and whatever a run left there (user settings files, per-user copies, files
# written beside the modules) is removed. x64/ holds the modules themselves
# and is left to the linker. Runs that keep their settings work on a copy of
# this tree (scripts/run), never on the tree itself.
#
#   arv_ship(TARGET FILES...)   files shipped under their own names once
#                               TARGET has built: files of the source tree,
#                               or files a build step writes into
#                               ${ARV_SHIPDIR} (catalogues, data files)
#
# This file is also the step itself: run with -P and ARV_SHIP_LIST and
# ARV_SHIP_APPDIR set, it brings the folder back.

if(DEFINED ARV_SHIP_LIST)
  file(STRINGS "${ARV_SHIP_LIST}" shipped)
  set(names x64)
  foreach(f ${shipped})
    get_filename_component(n "${f}" NAME)
    list(APPEND names "${n}")
    file(COPY_FILE "${f}" "${ARV_SHIP_APPDIR}/${n}" ONLY_IF_DIFFERENT)
  endforeach()
  file(GLOB present RELATIVE "${ARV_SHIP_APPDIR}" LIST_DIRECTORIES true "${ARV_SHIP_APPDIR}/*")
  foreach(p ${present})
    list(FIND names "${p}" at)
    if(at EQUAL -1)
      file(REMOVE_RECURSE "${ARV_SHIP_APPDIR}/${p}")
    endif()
  endforeach()
  return()
endif()

set(ARV_INSTALLATION_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
set(ARV_SHIPDIR ${CMAKE_BINARY_DIR}/shipped)
file(MAKE_DIRECTORY ${ARV_SHIPDIR})
set(ARV_SHIP_LIST_FILE ${CMAKE_BINARY_DIR}/shipped.txt)

# Runs on every build, after everything it ships has been built.
add_custom_target(arv_installation ALL
  COMMAND ${CMAKE_COMMAND} -DARV_SHIP_LIST=${ARV_SHIP_LIST_FILE} -DARV_SHIP_APPDIR=${ARV_APPDIR}
          -P ${ARV_INSTALLATION_SCRIPT}
  COMMENT "Installation tree as shipped"
  VERBATIM)

function(arv_ship target)
  foreach(f ${ARGN})
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY ARV_SHIPPED ${abs})
  endforeach()
  add_dependencies(arv_installation ${target})
endfunction()

# Writes the list of shipped files; called once at the end of the top-level
# configure, when every folder has said what it ships.
function(arv_write_ship_list)
  get_property(shipped GLOBAL PROPERTY ARV_SHIPPED)
  list(REMOVE_DUPLICATES shipped)
  list(JOIN shipped "\n" text)
  file(CONFIGURE OUTPUT ${ARV_SHIP_LIST_FILE} CONTENT "${text}\n" @ONLY)
endfunction()
