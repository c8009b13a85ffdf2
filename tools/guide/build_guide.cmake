# Takes fresh snapshots of the window, then builds the guide from them.
# Run by the build with -D SNAPSHOT, IMAGE, GUIDE, SOURCE, SNAPSHOTS, OUTPUT,
# SCREEN and LSAN_SUPPRESSIONS (see CMakeLists.txt beside this file).

# The offscreen platform with a screen the window fits on; the suppressions
# name the system libraries' own leaks, for builds with the sanitizers.
set(ENV{QT_QPA_PLATFORM} "offscreen:configfile=${SCREEN}")
set(ENV{LSAN_OPTIONS} "suppressions=${LSAN_SUPPRESSIONS}:print_suppressions=0")
set(ENV{LC_ALL} "C.UTF-8")

file(REMOVE_RECURSE "${SNAPSHOTS}")
execute_process(COMMAND "${SNAPSHOT}" "${SNAPSHOTS}" --simulate
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tavrin-spi-snapshot failed (${status}):\n${out}\n${err}")
endif()
# A message box during the snapshots (a description file not found, say)
# means the pictures do not show the window a learner sees.
if(err MATCHES "\\[[^]\n]+\\] ")
  message(FATAL_ERROR "tavrin-spi-snapshot reported a message:\n${err}")
endif()

# A saved chart picture as a learner gets it from "Mentés képként…": the
# packet of the guide's example, drawn by the picture tool.
execute_process(COMMAND "${IMAGE}" packet --byte 0x3C --mode 2 -o "${SNAPSHOTS}/50_kep_adatcsomag.png"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tavrin-spi-image failed (${status}):\n${out}\n${err}")
endif()

execute_process(COMMAND "${GUIDE}" "${SOURCE}" "${SNAPSHOTS}" "${OUTPUT}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tavrin-spi-guide failed (${status}):\n${out}\n${err}")
endif()
