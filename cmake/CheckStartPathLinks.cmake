# Fails when the application executable links (directly or through its libraries) the
# browser engine, Qt Quick, QML or Qt Multimedia: those load from plugins, with the first
# web page and the first use of the sound card.
# Run: cmake -DEXE=<path of qxphone> -P CheckStartPathLinks.cmake
execute_process(COMMAND ldd ${EXE} OUTPUT_VARIABLE _libs RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "ldd ${EXE} failed")
endif()
string(REGEX MATCHALL "libQt6(WebEngine|Quick|Qml|Multimedia)[A-Za-z]*\\.so" _bad "${_libs}")
if(_bad)
  list(REMOVE_DUPLICATES _bad)
  message(FATAL_ERROR "the start path links ${_bad}")
endif()
message(STATUS "the start path links no browser engine, Quick, QML or Multimedia library")
