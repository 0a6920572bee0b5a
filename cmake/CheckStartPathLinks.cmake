# Fails when the application executable links (directly or through its libraries) the
# browser engine, Qt Quick or QML: those load with the first web page, from a plugin.
# Run: cmake -DEXE=<path of qxphone> -P CheckStartPathLinks.cmake
execute_process(COMMAND ldd ${EXE} OUTPUT_VARIABLE _libs RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "ldd ${EXE} failed")
endif()
string(REGEX MATCHALL "libQt6(WebEngine|Quick|Qml)[A-Za-z]*\\.so" _bad "${_libs}")
if(_bad)
  list(REMOVE_DUPLICATES _bad)
  message(FATAL_ERROR "the start path links ${_bad}")
endif()
message(STATUS "the start path links no browser engine, Quick or QML library")
