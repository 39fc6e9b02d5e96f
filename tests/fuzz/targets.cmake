# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz targets, each NAME[:PROGRAM]: fuzz_NAME.cpp, fed from
# corpus/NAME, testing the number texts and, with a PROGRAM, that program's
# core. Read by this folder (the fuzzers, clang) and by tests/corpus (every
# corpus replayed as ordinary tests of the normal build).
set(FUZZ_TARGETS
  text_to_integer
  text_to_real
  grouped_text
  doubling_years:renditor
  geometry:rechenbank
  counting:rechenbank
  interest_table:zinstabelle
  leap_year:kalenderpruefer
  risk_table:risikowahl
  car_list:belegzaehler
  dice_row:wuerfelreihe)

# fuzz_target_parts(ENTRY NAME_VAR PROGRAM_VAR): the two halves of an entry,
# PROGRAM empty for the number texts.
function(fuzz_target_parts entry name_var program_var)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 name)
  set(program "")
  list(LENGTH parts count)
  if(count GREATER 1)
    list(GET parts 1 program)
  endif()
  set(${name_var} ${name} PARENT_SCOPE)
  set(${program_var} "${program}" PARENT_SCOPE)
endfunction()
