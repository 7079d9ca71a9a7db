# Shared build rules of the project's modules and tests.

add_library(pelm_options INTERFACE)
target_compile_definitions(pelm_options INTERFACE
  QT_NO_KEYWORDS
  QT_NO_CAST_FROM_BYTEARRAY
  QT_DISABLE_DEPRECATED_BEFORE=0x060000)
target_compile_options(pelm_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
target_include_directories(pelm_options INTERFACE ${PROJECT_SOURCE_DIR})
if(PELM_SANITIZE)
  target_compile_options(pelm_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(pelm_options INTERFACE -fsanitize=address,undefined)
endif()

# The modules are shared libraries in the developer and CI builds (PELM_SHARED_MODULES),
# so a test maps the code it uses instead of carrying a copy of every module below
# it; the shipped build links them statically.
if(PELM_SHARED_MODULES)
  set(PELM_LIBRARY_TYPE SHARED)
else()
  set(PELM_LIBRARY_TYPE STATIC)
endif()

# pelm_library(<target> <sources>...): a module-shaped library of the project's type.
function(pelm_library target)
  add_library(${target} ${PELM_LIBRARY_TYPE} ${ARGN})
  if(PELM_SHARED_MODULES)
    # Every symbol a module uses must come from the libraries it names.
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# pelm_module(<name> [EXCLUDE <regex>] [DEPS <targets>...])
# One library per module folder: every .cpp/.h below the folder except its
# tests/ folder (and the paths matching EXCLUDE: a lazy module's sources). The
# library is pelm_<name>, aliased pelm::<name>.
function(pelm_module name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
    "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  list(FILTER sources EXCLUDE REGEX "/tests/")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  pelm_library(pelm_${name} ${sources})
  add_library(pelm::${name} ALIAS pelm_${name})
  target_link_libraries(pelm_${name} PUBLIC pelm_options ${ARG_DEPS})
  if(PELM_BUILD_TESTS AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    pelm_tests(${name})
  endif()
endfunction()

# How long a suite may run before ctest stops it: twice what the slowest
# ordinary suite takes under ASan on a machine loaded by other builds, so one
# that hangs is stopped within two minutes. The suites that drive real SIP
# peers, a broker or many app starts name their own (pelm_test_timeout).
set(PELM_TEST_TIMEOUT 120)

# pelm_test_timeout(<seconds> <test>...): a longer time-out for these suites of
# the calling folder.
function(pelm_test_timeout seconds)
  if(PELM_BUILD_TESTS)
    set_tests_properties(${ARGN} PROPERTIES TIMEOUT ${seconds})
  endif()
endfunction()

# One QtTest executable per tests/tst_<area>.cpp, registered with ctest as
# <module>.<area>. The other files in tests/ (worlds, fixtures, helpers) are the
# module's test support, compiled once into pelm_<module>_test_support and linked
# by each of its tests.
function(pelm_tests module)
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_*.cpp")
  file(GLOB helpers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h")
  list(FILTER helpers EXCLUDE REGEX "/tst_[^/]*\\.cpp$")
  set(support "")
  set(support_headers "")
  set(support_sources ${helpers})
  list(FILTER support_sources INCLUDE REGEX "\\.cpp$")
  if(NOT support_sources)
    # Header-only support: its meta-object code is built with each test.
    set(support_headers ${helpers})
    set(helpers "")
  endif()
  if(helpers)
    set(support pelm_${module}_test_support)
    add_library(${support} STATIC ${helpers})
    target_link_libraries(${support} PUBLIC pelm::${module} pelm::testing Qt6::Test)
  endif()
  foreach(test ${tests})
    get_filename_component(area ${test} NAME_WE)
    string(REGEX REPLACE "^tst_" "" area ${area})
    set(target tst_${module}_${area})
    add_executable(${target} ${test} ${support_headers})
    target_link_libraries(${target} PRIVATE ${support} pelm::${module} pelm::testing Qt6::Test)
    add_test(NAME ${module}.${area} COMMAND ${target})
    # A suite is no app beside its engine: the setting names this build's.
    set_tests_properties(${module}.${area} PROPERTIES
      TIMEOUT ${PELM_TEST_TIMEOUT}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PELM_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR};PELM_VOIP_ENGINE=$<TARGET_FILE:pelm-voip-engine>")
  endforeach()
endfunction()

# pelm_lazy_module(<name> [TEST_ONLY] SOURCES <files>... [DEPS <targets>...])
# A part of the app loaded only when first used (foundation::LazyModule): a Qt
# plugin, libpelm_<name>.so, in the build's module folder (installed to
# lib/pelm, unless it is TEST_ONLY). It links Qt and its own heavy libraries,
# never a pelm module: it shares only a pure-virtual interface header with the app.
set(PELM_MODULE_DIR "${CMAKE_BINARY_DIR}/modules")
function(pelm_lazy_module name)
  cmake_parse_arguments(ARG "TEST_ONLY" "" "SOURCES;DEPS" ${ARGN})
  add_library(pelm_${name} MODULE ${ARG_SOURCES})
  target_link_libraries(pelm_${name} PRIVATE pelm_options Qt6::Core ${ARG_DEPS})
  target_include_directories(pelm_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(pelm_${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${PELM_MODULE_DIR}" PREFIX "lib")
  if(NOT ARG_TEST_ONLY)
    install(TARGETS pelm_${name} LIBRARY DESTINATION lib/pelm)
  endif()
endfunction()
