# Module resources: dialog templates, string tables and image references
# written as resource-script text in a module's resources/ folder, compiled
# into the module.
#
#   arv_embed_resources(TARGET FILES...)
#
# generates one .cpp per file that holds the file's bytes and registers them
# with the dialog runtime when the module loads, under the module's handle
# (win32/resources.h). Header files (resource.h) are embedded the same way
# and serve the #include lines of the scripts. Embed into the module (or
# test executable) itself: a static library's registration object would be
# left out by the linker.
#
# This file is also the generator: run with -P and ARV_EMBED_IN/ARV_EMBED_OUT
# set, it writes one generated source.

if(DEFINED ARV_EMBED_OUT)
  file(READ "${ARV_EMBED_IN}" hex HEX)
  string(LENGTH "${hex}" hexlen)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  get_filename_component(name "${ARV_EMBED_IN}" NAME)
  file(WRITE "${ARV_EMBED_OUT}.tmp"
"// Generated from ${name} by arv_embed_resources; edit the resource file instead.
#include \"win32/resources.h\"

namespace {
const char kText[] = {
  ${bytes}'\\0'};
const char kAnchor = 0;
struct Register {
  Register() { arv::resource_register(&kAnchor, \"${name}\", kText, sizeof kText - 1); }
} registerAtLoad;
}  // namespace
")
  file(RENAME "${ARV_EMBED_OUT}.tmp" "${ARV_EMBED_OUT}")
  return()
endif()

set(ARV_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(arv_embed_resources target)
  foreach(f ${ARGN})
    get_filename_component(abs ${f} ABSOLUTE)
    get_filename_component(n ${f} NAME)
    string(MAKE_C_IDENTIFIER "${target}_${n}" id)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/arv_resources/${id}.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DARV_EMBED_IN=${abs} -DARV_EMBED_OUT=${out} -P ${ARV_RESOURCES_SCRIPT}
      DEPENDS ${abs} ${ARV_RESOURCES_SCRIPT}
      COMMENT "Embedding resource ${n}"
      VERBATIM)
    target_sources(${target} PRIVATE ${out})
  endforeach()
endfunction()
