# Lays out the runtime folder: copies the shipped assets over it and creates the
# empty folders the program expects (it never creates folders itself).
# Settings, saves and history files already there are left alone.
if(NOT DEFINED SRC OR NOT DEFINED DST)
  message(FATAL_ERROR "layout_runtime.cmake needs -DSRC and -DDST")
endif()

file(MAKE_DIRECTORY ${DST})
file(COPY ${SRC}/ DESTINATION ${DST})

set(race_dirs ekiden01 ekiden10 ekiden11 yosen01 yosen11 half03 yosenkoukou tikutaikai ekidenkoukou ekidenima)
set(course_dirs ekiden01 ekiden10 ekiden11 yosen01 half03 ekidenkoukou ekidenima)

file(MAKE_DIRECTORY ${DST}/settei ${DST}/save ${DST}/data/kako ${DST}/data/tenki ${DST}/data/r)
foreach(d ${race_dirs})
  file(MAKE_DIRECTORY ${DST}/data/kako/${d})
endforeach()
foreach(d ${course_dirs})
  file(MAKE_DIRECTORY ${DST}/data/hyoukousa/${d} ${DST}/data/kukansuu/${d})
endforeach()

# Window mode by default; a file the player already has is kept.
if(NOT EXISTS ${DST}/settei/windowmode.dat)
  execute_process(COMMAND printf "\\001" OUTPUT_FILE ${DST}/settei/windowmode.dat)
endif()
