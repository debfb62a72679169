# Shared settings for every target of ours.

# Qt-side definitions the house style asks for; harmless on plain C++ targets.
set(VELOKA_QT_DEFINITIONS QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_FOREACH QT_NO_KEYWORDS)

# veloka_library(name [QT] SOURCES ... LIBS ...)
# One static library per source folder; sources are the folder's files.
function(veloka_library name)
  cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
  file(GLOB _quellen CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER _quellen EXCLUDE REGEX "/main\\.cpp$")
  if(NOT _quellen)
    return() # a folder whose work has not begun yet
  endif()
  add_library(${name} STATIC ${_quellen})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/.. ${CMAKE_CURRENT_BINARY_DIR})
  if(ARG_QT)
    target_compile_definitions(${name} PUBLIC ${VELOKA_QT_DEFINITIONS})
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# veloka_tests(LIBS ...): every tst_*.cpp in the folder becomes one Qt Test program.
function(veloka_tests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  get_filename_component(_ordner ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  # Shared fixtures come from the library testhilfen (tests/testhilfen), compiled once.
  file(GLOB _hilfen CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(_datei ${_tests})
    get_filename_component(_name ${_datei} NAME_WE)
    set(_ziel ${_ordner}_${_name})
    add_executable(${_ziel} ${_datei} ${_hilfen})
    target_link_libraries(${_ziel} PRIVATE ${ARG_LIBS} testhilfen Qt6::Test)
    target_compile_definitions(${_ziel} PRIVATE ${VELOKA_QT_DEFINITIONS}
      VELOKA_TESTDATEN="${CMAKE_CURRENT_SOURCE_DIR}/daten"
      VELOKA_BUILD_PROGRAMMVERZEICHNIS="${VELOKA_PROGRAMMVERZEICHNIS}")
    target_include_directories(${_ziel} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    set_target_properties(${_ziel} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${_ziel} COMMAND ${_ziel})
    # A test that forgot its own configuration directory still never reaches
    # the user's real settings.
    set_tests_properties(${_ziel} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-konfiguration"
      TIMEOUT 300)
  endforeach()
endfunction()

# veloka_tests_skaliert(ziel funktion ...): the named functions of the test
# program `ziel` once more on a desktop scaled by two (QT_SCALE_FACTOR=2).
function(veloka_tests_skaliert ziel)
  add_test(NAME ${ziel}_faktor2 COMMAND ${ziel} ${ARGN})
  set_tests_properties(${ziel}_faktor2 PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2;LC_ALL=C.UTF-8;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-konfiguration"
    TIMEOUT 300)
endfunction()
