# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE_DIR=dir -DPROGRAM_TABLE=programs.tsv -P program_texts.cmake
#
# The hand-written texts that speak of all programs agree with the registry
# (programs.tsv: name, caption, window class): README.md's table of programs
# and the package description's list in debian/control name every program
# once and no other, the table with its window's caption; and wherever they
# count the programs ("seven small desktop programs", "the seven programs")
# the count is the number of programs. (The AppStream metadata has the count
# written in by CMake.) Fails with what differs.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/packaging/programcount.cmake)

file(STRINGS ${PROGRAM_TABLE} rows ENCODING UTF-8)
set(programs)
foreach(row IN LISTS rows)
  string(REPLACE "\t" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 caption)
  list(APPEND programs ${name})
  set(caption_${name} "${caption}")
endforeach()
list(LENGTH programs count)
program_count_words(${count} count_word unused)
list(SORT programs)

set(faults "")

# same_programs(WHERE NAME...): the names are the registry's programs, each once.
function(same_programs where)
  set(missing ${programs})
  set(unknown ${ARGN})
  set(twice ${ARGN})
  set(once ${ARGN})
  list(REMOVE_DUPLICATES once)
  if(ARGN)
    list(REMOVE_ITEM missing ${ARGN})
    list(REMOVE_ITEM unknown ${programs})
  endif()
  foreach(name IN LISTS once)
    list(FIND twice ${name} at)
    list(REMOVE_AT twice ${at})
  endforeach()
  foreach(kind missing unknown twice)
    list(REMOVE_DUPLICATES ${kind})
    list(JOIN ${kind} ", " ${kind})
  endforeach()
  if(missing)
    string(APPEND faults "${where} lacks ${missing}\n")
  endif()
  if(unknown)
    string(APPEND faults "${where} names ${unknown}, which the registry does not have\n")
  endif()
  if(twice)
    string(APPEND faults "${where} names ${twice} more than once\n")
  endif()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# counts_agree(FILE): every count of programs in FILE is the number of programs.
function(counts_agree file)
  file(READ ${SOURCE_DIR}/${file} text)
  string(REGEX MATCHALL "[A-Za-z0-9]+[ \n]+(small[ \n]+((desktop|exercise)[ \n]+)?)?programs" phrases "${text}")
  foreach(phrase IN LISTS phrases)
    string(REGEX MATCH "^[A-Za-z0-9]+" word "${phrase}")
    string(TOLOWER "${word}" word)
    if((word IN_LIST PROGRAM_COUNT_WORDS_EN OR word MATCHES "^[0-9]+$") AND NOT word STREQUAL count_word)
      string(REPLACE "\n" " " phrase "${phrase}")
      string(APPEND faults "${file}: \"${phrase}\", but there are ${count_word} programs\n")
    endif()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# README.md: the table of programs, "| `name` | caption | what it does |".
file(STRINGS ${SOURCE_DIR}/README.md lines ENCODING UTF-8 REGEX "^\\| `[a-z0-9_]+` \\|")
set(named)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^\\| `([a-z0-9_]+)` \\| ([^|]*[^ |]) \\|" row "${line}")
  set(name ${CMAKE_MATCH_1})
  list(APPEND named ${name})
  if(DEFINED caption_${name} AND NOT CMAKE_MATCH_2 STREQUAL caption_${name})
    string(APPEND faults "README.md: the window of ${name} is \"${CMAKE_MATCH_2}\", not \"${caption_${name}}\"\n")
  endif()
endforeach()
same_programs("README.md's table of programs" ${named})
counts_agree(README.md)

# debian/control: the description's list, "  * name: what it does".
file(STRINGS ${SOURCE_DIR}/debian/control lines REGEX "^  \\* [a-z0-9_]+:")
list(TRANSFORM lines REPLACE "^  \\* ([a-z0-9_]+):.*" "\\1")
same_programs("debian/control's description" ${lines})
counts_agree(debian/control)

if(faults)
  message(FATAL_ERROR "The texts about all programs differ from the registry:\n${faults}")
endif()
message(STATUS "README.md and debian/control agree with the ${count_word} programs of the registry")
