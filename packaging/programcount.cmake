# SPDX-License-Identifier: GPL-3.0-or-later
# How the texts about the package write the number of its programs: a word
# in English and in German, up to twelve; digits beyond.
set(PROGRAM_COUNT_WORDS_EN one two three four five six seven eight nine ten eleven twelve)
set(PROGRAM_COUNT_WORDS_DE einem zwei drei vier fünf sechs sieben acht neun zehn elf zwölf)

# program_count_words(COUNT ENGLISH GERMAN): sets ENGLISH and GERMAN to COUNT as words.
function(program_count_words count english german)
  if(count GREATER_EQUAL 1 AND count LESS_EQUAL 12)
    math(EXPR index "${count} - 1")
    list(GET PROGRAM_COUNT_WORDS_EN ${index} en)
    list(GET PROGRAM_COUNT_WORDS_DE ${index} de)
  else()
    set(en ${count})
    set(de ${count})
  endif()
  set(${english} ${en} PARENT_SCOPE)
  set(${german} ${de} PARENT_SCOPE)
endfunction()
