# Runs the include check on the small tree in breaks/, whose every break is named here, and
# fails unless it reports each of them and no other.
#
#   cmake -DRULES=<cmake/IncludeRules.cmake> -DTREE=<breaks/src> -P ExpectBreaks.cmake
cmake_minimum_required(VERSION 3.25)

set(expected
    "src/dsp/Stage.cpp:3: includes <QString>, which src/dsp may not use"
    "src/dsp/Stage.cpp:6: includes common/Text.h (with <QString>), which src/dsp may not use"
    "src/model/Preset.cpp:1: includes dsp/ToneParameters.h, which src/model may not use"
    "src/mixer/tone/Filter.cpp:1: includes dsp/Stage.h, which src/mixer/tone may not use")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREE} -P ${RULES}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")
set(missed 0)
if(result EQUAL 0)
  message("the check passed a tree that breaks the rules")
  math(EXPR missed "${missed} + 1")
endif()
foreach(line IN LISTS expected)
  string(FIND "${said}" "${line}" at)
  if(at EQUAL -1)
    message("not reported: ${line}")
    math(EXPR missed "${missed} + 1")
  endif()
endforeach()
list(LENGTH expected count)
if(NOT said MATCHES "${count} place\\(s\\) break the dependency rules")
  message("not ${count} breaks in all")
  math(EXPR missed "${missed} + 1")
endif()
if(missed GREATER 0)
  message(FATAL_ERROR "the include check said:\n${said}")
endif()
