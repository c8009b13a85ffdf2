# Writes the hostile RTF files that are too big to keep in git into OUT:
#   cmake -DOUT=<folder> -P hostile_inputs.cmake
if(NOT OUT)
  message(FATAL_ERROR "give the folder: -DOUT=<folder>")
endif()
file(MAKE_DIRECTORY ${OUT})

# 100 000 groups inside each other, closed again, bold in the middle.
string(REPEAT "{" 100000 open)
string(REPEAT "}" 100000 close)
file(WRITE ${OUT}/nested_100000.rtf "{\\rtf1 a${open}\\b x${close}y}")

# Deeper than the reader remembers states, and never closed.
string(REPEAT "{" 300000 open)
file(WRITE ${OUT}/nested_unclosed_300000.rtf "{\\rtf1 a${open}\\i x")

# Empty paragraphs: fifty thousand, and a million.
string(REPEAT "\\par " 50000 pars)
file(WRITE ${OUT}/par_50000.rtf "{\\rtf1 ${pars}}")
string(REPEAT "${pars}" 20 pars)
file(WRITE ${OUT}/par_1000000.rtf "{\\rtf1 ${pars}}")

# One word whose format changes with every letter: fifty thousand changes, and
# half a million.
string(REPEAT "{\\b x}y" 50000 runs)
file(WRITE ${OUT}/runs_50000.rtf "{\\rtf1 ${runs}}")
string(REPEAT "${runs}" 10 runs)
file(WRITE ${OUT}/runs_500000.rtf "{\\rtf1 ${runs}}")

# One word of 200 000 letters, and of a million.
string(REPEAT "x" 200000 word)
file(WRITE ${OUT}/word_200000.rtf "{\\rtf1 ${word}}")
string(REPEAT "${word}" 5 word)
file(WRITE ${OUT}/word_1000000.rtf "{\\rtf1 ${word}}")
