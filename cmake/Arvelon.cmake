# Build helpers shared by every folder.

# Shared libraries link with --no-undefined, so a symbol a module lacks fails
# the build, not the host's load. clang's sanitizers leave their runtime to
# the program, so the fuzzing build links shared libraries without it.
if(ARV_FUZZ)
  set(ARV_NO_UNDEFINED "")
else()
  set(ARV_NO_UNDEFINED -Wl,--no-undefined)
endif()

# arv_test(NAME SOURCES... [LIBS libs...])
# One GoogleTest executable, registered with CTest as one test. The tests run
# with the installation tree and the build tree known through the environment
# (ARV_APPDIR, ARV_BUILD, ARV_SOURCE; set for every test by arv_test_env.cmake),
# each with a temporary folder of its own.
function(arv_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARV_TESTS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} arvtestsupport GTest::gtest GTest::gtest_main)
  # One CTest test per executable: a process per test case would spend more
  # time starting sanitized processes than testing.
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  # The host's temporary folder (TEMPPREFIX, GetTempPath) is the test's own,
  # so that what a command leaves there stays in the build tree and no two
  # tests running at once meet in it.
  set(tmp ${CMAKE_BINARY_DIR}/testtmp/${name})
  file(MAKE_DIRECTORY ${tmp})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "TMPDIR=${tmp};TMP=${tmp};TEMP=${tmp}")
endfunction()

# arv_module(TARGET APPNAME SOURCES...)
# A host module: a shared library installed as x64/<APPNAME>.ARX.
function(arv_module target appname)
  add_library(${target} SHARED ${ARGN})
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${appname} SUFFIX ".ARX"
    LIBRARY_OUTPUT_DIRECTORY ${ARV_MODDIR})
  target_link_options(${target} PRIVATE ${ARV_NO_UNDEFINED})
endfunction()

# arv_install_data(TARGET FILES...)
# Ships data files in the application folder once TARGET has built (see
# cmake/Installation.cmake: every build brings them back as shipped).
function(arv_install_data target)
  arv_ship(${target} ${ARGN})
endfunction()

# arv_tests_in(DIR LIBS...)
# Every DIR/*_test.cpp becomes its own test executable linked with LIBS, so a
# fault in one test file never blocks the others.
function(arv_tests_in dir)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  string(REPLACE "/" "_" prefix ${rel})
  foreach(t ${tests})
    get_filename_component(n ${t} NAME_WE)
    arv_test(${prefix}_${n} SOURCES ${t} LIBS ${ARGN})
    if(TARGET ${prefix}_${n})
      target_include_directories(${prefix}_${n} PRIVATE ${dir})
    endif()
  endforeach()
endfunction()
