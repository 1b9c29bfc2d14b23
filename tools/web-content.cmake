# The browser's copy of the content: the same folder with each WAV sound compressed to Ogg Vorbis
# (about an eighth of the bytes to download) and without the designers' sheets.
# cmake -DCONTENT=DIR -DOUT=DIR -DOGGENC=BIN -P web-content.cmake
file(REMOVE_RECURSE ${OUT})
file(COPY ${CONTENT}/ DESTINATION ${OUT} PATTERN "*.wav" EXCLUDE PATTERN "Sheets" EXCLUDE)
file(GLOB_RECURSE sounds RELATIVE ${CONTENT} ${CONTENT}/*.wav)
foreach(sound ${sounds})
  string(REGEX REPLACE "\\.wav$" ".ogg" compressed ${sound})
  # Quality 2 (about 64 kbit/s for stereo): the synthesised sounds lose nothing a phone speaker shows.
  execute_process(COMMAND ${OGGENC} -Q -q 2 -o ${OUT}/${compressed} ${CONTENT}/${sound} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "oggenc ${sound} failed")
  endif()
endforeach()
