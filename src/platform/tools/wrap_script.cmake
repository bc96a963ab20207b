# Wraps a script file into a C++ raw string literal: cmake -DINPUT= -DOUTPUT= -P
file(READ ${INPUT} script)
file(WRITE ${OUTPUT} "R\"PELMORAJS(${script})PELMORAJS\"\n")
