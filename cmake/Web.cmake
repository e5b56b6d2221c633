# The browser's targets:
#   index.html/.js/.wasm/.data  the game page (app/web), the data folder and the fonts preloaded
#   zandorinho-node.js/.wasm    the desktop executable's command line under node, headless,
#                               for checking that native and WebAssembly runs agree
set(ZAN_WEB_FONTS "" CACHE PATH "Folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf for the page")
if(NOT ZAN_WEB_FONTS)
  set(ZAN_WEB_FONTS /usr/share/fonts/truetype/dejavu)
endif()
set(ZAN_WEB_LINK
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576 -sFETCH=1)

add_executable(zandorinho_web app/web/WebMain.cpp)
target_compile_options(zandorinho_web PRIVATE ${ZAN_WARNINGS})
target_link_libraries(zandorinho_web PRIVATE game)
set_target_properties(zandorinho_web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      LINK_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/shell.html")
# The long music is no part of the download the game waits for: it stays beside the page as
# plain files, fetched and decoded by the browser when a track is first played (and kept by
# the service worker for offline play). late-files.txt, in the package, names them. The
# icons are for the browser only (the manifest's copies below).
file(GLOB_RECURSE _web_audio RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/Audio/*.ogg)
list(SORT _web_audio)
set(ZAN_WEB_LATE "")
set(_late_list "")
set(_late_excludes "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/data/Icones")
set(_late_cmds "")
foreach(f IN LISTS _web_audio)
  file(SIZE ${CMAKE_SOURCE_DIR}/data/${f} _size)
  if(_size GREATER 262144)
    list(APPEND ZAN_WEB_LATE data/${f})
    string(REGEX REPLACE "\\.ogg$" "" _res "${f}")
    string(APPEND _late_list "${_res}\n")
    list(APPEND _late_excludes "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/data/${f}")
    get_filename_component(_dir ${CMAKE_BINARY_DIR}/data/${f} DIRECTORY)
    list(APPEND _late_cmds COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
         COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/${f}
         ${CMAKE_BINARY_DIR}/data/${f})
  endif()
endforeach()
string(REPLACE ";" "," _late_csv "${ZAN_WEB_LATE}")
file(WRITE ${CMAKE_BINARY_DIR}/late-files.txt.new "${_late_list}")
file(COPY_FILE ${CMAKE_BINARY_DIR}/late-files.txt.new ${CMAKE_BINARY_DIR}/late-files.txt ONLY_IF_DIFFERENT)
file(REMOVE ${CMAKE_BINARY_DIR}/late-files.txt.new)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/Audio)
# The rest of the data folder is preloaded as it is; the fonts go with it (a browser has no
# system fonts).
target_link_options(zandorinho_web PRIVATE ${ZAN_WEB_LINK} -sENVIRONMENT=web -lidbfs.js
    "-sEXPORTED_FUNCTIONS=_main,_zan_report,_zan_web_visibility,_zan_set_safe_area,_zan_debug_frame_cost,_zan_late_clip,_malloc,_free"
    "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString" -sMINIFY_HTML=0
    "--shell-file=${CMAKE_SOURCE_DIR}/app/web/shell.html"
    ${_late_excludes}
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/late-files.txt@/data/late-files.txt"
    "SHELL:--preload-file ${ZAN_WEB_FONTS}/DejaVuSans.ttf@/data/Fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${ZAN_WEB_FONTS}/DejaVuSans-Bold.ttf@/data/Fonts/DejaVuSans-Bold.ttf")
# Beside index.html: the manifest, the icons (data/Icones, made by tools/ from the game's art)
# and the service worker, written last because its cache is named after every file above.
set(ZAN_WEB_ICONS zandorinho-192.png zandorinho-512.png zandorinho-maskable-192.png zandorinho-maskable-512.png)
set(_icon_cmds "")
foreach(icon IN LISTS ZAN_WEB_ICONS)
  if(EXISTS ${CMAKE_SOURCE_DIR}/data/Icones/${icon})
    list(APPEND _icon_cmds COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/Icones/${icon}
         ${CMAKE_BINARY_DIR}/icons/${icon})
  else()
    message(WARNING "data/Icones/${icon} is missing: the page cannot be installed without its icons")
  endif()
endforeach()
add_custom_command(TARGET zandorinho_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/app/web/manifest.webmanifest
            ${CMAKE_BINARY_DIR}/manifest.webmanifest
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/app/web/online.json
            ${CMAKE_BINARY_DIR}/online.json
    ${_icon_cmds}
    ${_late_cmds}
    COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_BINARY_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/app/web/sw.js
            -DLATE=${_late_csv}
            -P ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake)
set_property(TARGET zandorinho_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/late-files.txt ${CMAKE_SOURCE_DIR}/app/web/sw.js
             ${CMAKE_SOURCE_DIR}/app/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/app/web/online.json)

add_executable(zandorinho_node app/main.cpp app/CommandLine.cpp)
target_compile_options(zandorinho_node PRIVATE ${ZAN_WARNINGS})
target_link_libraries(zandorinho_node PRIVATE game CLI11::CLI11)
set_target_properties(zandorinho_node PROPERTIES OUTPUT_NAME zandorinho-node SUFFIX ".js")
# The real file system: the data folder, the fonts and --data-dir/--script/--report paths.
target_link_options(zandorinho_node PRIVATE ${ZAN_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    # This emscripten would fetch() the .wasm, which node 18+ has but cannot use on a path.
    -sWASM_ASYNC_COMPILATION=0)
