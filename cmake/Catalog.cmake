# Message catalogues: a module's readable catalogue source compiled by msgc
# (tools/msgc) into the binary "<APPNAME>.TXT" of the application folder.

# arv_catalog(TARGET SOURCE APPNAME LANGUAGES)
# Compiles SOURCE together with the toolkit's own texts (section 100,
# tools/msgc/toolkit.msg) into <APPNAME>.TXT, shipped in the application
# folder, whenever TARGET builds. LANGUAGES lists the language codes in catalogue order, as a CMake
# list or comma-separated ("nl,en"): language index 0 is the first.
function(arv_catalog target source appname languages)
  string(REPLACE ";" "," langs "${languages}")
  get_filename_component(src ${source} ABSOLUTE)
  set(toolkit_texts ${CMAKE_SOURCE_DIR}/tools/msgc/toolkit.msg)
  set(out ${ARV_SHIPDIR}/${appname}.TXT)
  # The compiler may be built with the sanitizers; its exit must not depend
  # on leak checks of the platform library it links.
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:msgc> --languages ${langs} --output ${out} ${toolkit_texts} ${src}
    DEPENDS msgc ${src} ${toolkit_texts}
    COMMENT "Message catalogue ${appname}.TXT"
    VERBATIM)
  add_custom_target(${target}_catalog DEPENDS ${out})
  add_dependencies(${target} ${target}_catalog)
  arv_ship(${target} ${out})
endfunction()
