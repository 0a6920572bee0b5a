# Each folder of src/ is one static library: qx_module(<name> DEPS <libs...>).
# Sources are every .cpp/.h in the folder itself (sub-folders are their own modules),
# plus any .qrc there.
function(qx_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT _src)
    # A folder whose first files have not landed yet still makes a (empty) library.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp "")
    set(_src ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY QX_MODULES ${name})
endfunction()

# One test executable per src folder: qx_test(<name> DEPS <libs...> [SPLIT <suites...>]).
# Every .cpp in the test folder; one ctest entry per executable, and one more for each suite
# SPLIT names (a long one), which the first entry then leaves out, so that they run side by side.
function(qx_test name)
  cmake_parse_arguments(T "" "" "DEPS;SPLIT" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  target_include_directories(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(test_${name} PRIVATE testsupport ${T_DEPS} GTest::gtest GTest::gmock)
  set(_entries ${name})
  if(T_SPLIT)
    list(JOIN T_SPLIT ".*:" _split)
    add_test(NAME ${name} COMMAND test_${name} --gtest_filter=-${_split}.*)
    foreach(suite ${T_SPLIT})
      add_test(NAME ${name}_${suite} COMMAND test_${name} --gtest_filter=${suite}.*)
      list(APPEND _entries ${name}_${suite})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND test_${name})
  endif()
  set_tests_properties(${_entries} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Asia/Shanghai;LANG=C.UTF-8;QXPHONE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 600)
endfunction()

# Adds a sub-directory only when it exists, so folders can land one issue at a time.
macro(qx_optional_subdirectory dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endmacro()

# A benchmark executable: qx_bench(<name> SOURCES <files...> DEPS <libs...>).
# Benchmarks are not tests: scripts/bench runs them.
function(qx_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${B_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${B_DEPS} benchmark::benchmark)
  target_compile_definitions(bench_${name} PRIVATE QXPHONE_SOURCE_DIR_DEFAULT="${PROJECT_SOURCE_DIR}")
endfunction()
