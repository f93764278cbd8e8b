# Checks every #include under SOURCE_DIR (the src/ folder) against the direction of the
# dependencies that CONTRIBUTING.md describes, prints each include that breaks it as
# "file:line: includes X, which <folder> may not use" and fails when there is one.
#
#   cmake -DSOURCE_DIR=<repository>/src -P cmake/IncludeRules.cmake
#
# A CMake script, so that the check needs nothing beyond the build's own tools.
cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR must name the src/ folder (got \"${SOURCE_DIR}\")")
endif()

# What each folder may use besides itself and common/. A layer may use what the layers it
# points to use: app -> ui -> model -> mixer's root and settings.
set(lower skin model settings mixer)
set(may_common "")
set(may_settings "")
set(may_skin "")
set(may_mixer "")
set(may_mixer/alsa mixer)
set(may_mixer/pulse mixer)
set(may_dsp "")
set(may_mixer/tone mixer/pulse mixer)
set(may_model mixer settings)
set(may_ui ${lower})
set(may_ui/tray ui ${lower})
set(may_ui/desktop ui ${lower})
set(may_ui/dialogs ui/desktop ui ${lower})
set(may_ui/window ui/tray ui/dialogs ui/desktop ui ${lower})
set(may_app ui ui/window ui/tray ui/dialogs ui/desktop ${lower})
# The choice of sound system: the only file of the mixer's root that names its systems.
set(backendChoice mixer/SoundSystemChoice.cpp)
set(may_backendChoice mixer/alsa mixer/pulse mixer/tone)
# Headers that only some of the folders allowed their own folder may include: the override of
# the sound system's choice names the systems, and only the command line sets it (the window
# sees the chosen system, never its name).
set(restrictedHeaders mixer/SoundSystemChoice.h)
set(includers_mixer/SoundSystemChoice.h app mixer)
# The sound systems' own headers: src/mixer/ only, in a .cpp or in a header of its folder.
set(systemHeaders "^(alsa|pulse|pipewire|spa)/")
# The tone stage's parameter table: the one file of dsp/ seen outside it, by what shows the tone
# (skin/) and what carries it to the servers (mixer/tone/), and by the layers above them.
set(toneTable dsp/ToneParameters.h)
set(toneTableReaders skin mixer/tone)
# Qt's headers, which dsp/ may not include, not even through another file: the plugin built from
# it runs inside the sound server.
set(qtHeaders "^Q")

# Every folder the rules name; a file anywhere else is reported, so that a new folder comes
# with its rules.
set(folders app ui ui/window ui/tray ui/dialogs ui/desktop model skin settings mixer mixer/alsa
            mixer/pulse mixer/tone dsp common)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "no sources under ${SOURCE_DIR}")
endif()

set(violations 0)
set(edges "")          # "includer|line|included" for the includes of files below src/
set(systemCarriers "")  # headers that include a sound system's header
set(qtCarriers "")      # files that include a Qt header, themselves or through another file
foreach(file IN LISTS sources)
  get_filename_component(folder "${file}" DIRECTORY)
  if(NOT folder IN_LIST folders)
    message("src/${file}: is in src/${folder}, which the rules do not name")
    math(EXPR violations "${violations} + 1")
  endif()
  set(allowed ${folder} common ${may_${folder}})
  if(file IN_LIST backendChoice)
    list(APPEND allowed ${may_backendChoice})
  endif()

  file(READ "${SOURCE_DIR}/${file}" rest)
  set(rest "\n${rest}")
  set(line 0)
  while(rest MATCHES "\n[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"\n]+)[>\"]")
    set(match "${CMAKE_MATCH_0}")
    set(bracket "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    string(FIND "${rest}" "${match}" at)
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(REGEX MATCHALL "\n" newlines "${before}")
    list(LENGTH newlines skipped)
    math(EXPR line "${line} + ${skipped} + 1")
    string(LENGTH "${match}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)

    if(bracket STREQUAL "<")
      if(name MATCHES "${qtHeaders}")
        if(NOT file IN_LIST qtCarriers)
          list(APPEND qtCarriers "${file}")
          set(qtOf_${file} "<${name}>")
        endif()
        if(folder STREQUAL "dsp")
          message("src/${file}:${line}: includes <${name}>, which src/dsp may not use")
          math(EXPR violations "${violations} + 1")
        endif()
      endif()
      if(name MATCHES "${systemHeaders}")
        if(NOT folder MATCHES "^mixer(/|$)")
          message("src/${file}:${line}: includes <${name}>, which src/${folder} may not use")
          math(EXPR violations "${violations} + 1")
        elseif(file MATCHES "\\.h$")
          list(APPEND systemCarriers "${file}")
          set(carried_${file} "<${name}>")
        endif()
      endif()
      continue()
    endif()

    # A quoted name is looked up beside the file first, then from src/; a name of no folder
    # that is in neither place is made by the build for this file (a .moc).
    set(beside "${SOURCE_DIR}/${folder}/${name}")
    if(EXISTS "${beside}" AND NOT IS_DIRECTORY "${beside}")
      set(target "${folder}/${name}")
    elseif(name MATCHES "/")
      set(target "${name}")
    else()
      continue()
    endif()
    cmake_path(SET target NORMALIZE "${target}")
    list(APPEND edges "${file}|${line}|${target}")
    get_filename_component(targetFolder "${target}" DIRECTORY)
    set(readsToneTable OFF)
    if(target STREQUAL toneTable)
      foreach(reader IN LISTS toneTableReaders)
        if(folder STREQUAL reader OR reader IN_LIST may_${folder})
          set(readsToneTable ON)
        endif()
      endforeach()
    endif()
    if((NOT targetFolder IN_LIST allowed AND NOT readsToneTable) OR
       (target IN_LIST restrictedHeaders AND NOT folder IN_LIST includers_${target}))
      message("src/${file}:${line}: includes ${target}, which src/${folder} may not use")
      math(EXPR violations "${violations} + 1")
    endif()
  endwhile()
endforeach()

# A file that includes one that brings Qt brings it too.
set(grown ON)
while(grown)
  set(grown OFF)
  foreach(edge IN LISTS edges)
    string(REPLACE "|" ";" parts "${edge}")
    list(GET parts 0 file)
    list(GET parts 2 target)
    if(target IN_LIST qtCarriers AND NOT file IN_LIST qtCarriers)
      list(APPEND qtCarriers "${file}")
      set(qtOf_${file} "${qtOf_${target}}")
      set(grown ON)
    endif()
  endforeach()
endwhile()

# A header that brings a sound system's types is for its own folder only, and nothing of dsp/
# brings Qt through another file.
foreach(edge IN LISTS edges)
  string(REPLACE "|" ";" parts "${edge}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 target)
  get_filename_component(folder "${file}" DIRECTORY)
  if(folder STREQUAL "dsp" AND target IN_LIST qtCarriers)
    message("src/${file}:${line}: includes ${target} (with ${qtOf_${target}}), "
            "which src/dsp may not use")
    math(EXPR violations "${violations} + 1")
  endif()
  if(target IN_LIST systemCarriers)
    get_filename_component(targetFolder "${target}" DIRECTORY)
    if(NOT folder STREQUAL targetFolder)
      message("src/${file}:${line}: includes ${target} (with ${carried_${target}}), "
              "which src/${folder} may not use")
      math(EXPR violations "${violations} + 1")
    endif()
  endif()
endforeach()

list(LENGTH sources count)
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} place(s) break the dependency rules (CONTRIBUTING.md)")
endif()
message(STATUS "${count} files under src/ keep the dependency rules")
