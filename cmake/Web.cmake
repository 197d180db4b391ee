# Included by CMakeLists.txt: the web page and its browser checks.

# The game in a web page (configure with the web preset): the program with the
# browser backend, the help file built into it, and the page.
if(EMSCRIPTEN)
  set(CODEFERRET_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the web page is built")
  # Halt unwinds to the program's entry as an exception.
  target_compile_options(cf_platform PUBLIC -fexceptions)
  file(GLOB WEB_SRC CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/backends/web/*.cpp)
  list(FILTER WEB_SRC EXCLUDE REGEX ".*/coach_worker\\.cpp$")
  # The help file, built into the program: the game's own, with the pages
  # on the keyboard and About as the page has them (?keyboard, not command
  # lines; the page's links, not the desktop's files).
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
  set(HELP_FILE ${CMAKE_BINARY_DIR}/generated/CODEFERR.HLP)
  add_custom_command(OUTPUT ${HELP_FILE}
                     COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/make_help_file.py
                             ${CMAKE_CURRENT_SOURCE_DIR}/data/CODEFERR.HLP ${CMAKE_CURRENT_SOURCE_DIR}/web/help_pages.hlp
                             ${HELP_FILE}
                     DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/make_help_file.py ${CMAKE_CURRENT_SOURCE_DIR}/data/CODEFERR.HLP
                             ${CMAKE_CURRENT_SOURCE_DIR}/web/help_pages.hlp)
  set(HELP_SOURCE ${CMAKE_BINARY_DIR}/generated/help_file.cpp)
  add_custom_command(OUTPUT ${HELP_SOURCE}
                     COMMAND ${CMAKE_COMMAND} -DIN=${HELP_FILE} -DOUT=${HELP_SOURCE}
                             -DNAME=kHelpFileBytes -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EmbedFile.cmake
                     DEPENDS ${HELP_FILE} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/EmbedFile.cmake)
  add_executable(codeferret-web ${WEB_SRC} ${HELP_SOURCE})
  target_link_libraries(codeferret-web PRIVATE cf_game cf_platform)
  set_target_properties(codeferret-web PROPERTIES OUTPUT_NAME codeferret SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${CODEFERRET_WEB_OUT})
  set(WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web)
  set(GENERATE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tools/generate)
  # Asyncify: the one wait loop gives the thread to the browser and resumes.
  # No file system: the program's few files are the page's (web/files_library.js).
  target_link_options(codeferret-web PRIVATE -fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -sASYNCIFY
                      -sASYNCIFY_IMPORTS=cf_js_wait -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0
                      -sEXPORTED_RUNTIME_METHODS=addRunDependency,removeRunDependency,callMain
                      "SHELL:--js-library ${WEB_DIR}/library.js" "SHELL:--js-library ${WEB_DIR}/files_library.js")
  set_property(TARGET codeferret-web APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/library.js ${WEB_DIR}/files_library.js)
  # The glue, shrunk by Debian's terser (node-terser) once it is linked.
  find_program(NODE_PROGRAM NAMES node nodejs REQUIRED)
  set(NODE_ENV NODE_PATH=$ENV{NODE_PATH})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${NODE_ENV} ${NODE_PROGRAM} -e "require('terser')"
                  RESULT_VARIABLE no_terser OUTPUT_QUIET ERROR_QUIET)
  if(no_terser)
    message(FATAL_ERROR "The web page's build needs terser for node: apt-get install node-terser")
  endif()
  add_custom_command(TARGET codeferret-web POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E env ${NODE_ENV} ${NODE_PROGRAM}
                             ${GENERATE_DIR}/shrink_scripts.js --glue $<TARGET_FILE:codeferret-web> $<TARGET_FILE:codeferret-web>)
  # The page around the program, copied whenever one of its files changes.
  set(WEB_PAGE_FILES)
  foreach(file index.html coach.css coach_worker.js manifest.webmanifest favicon.png)
    add_custom_command(OUTPUT ${CODEFERRET_WEB_OUT}/${file}
                       COMMAND ${CMAKE_COMMAND} -E copy ${WEB_DIR}/${file} ${CODEFERRET_WEB_OUT}/${file}
                       DEPENDS ${WEB_DIR}/${file})
    list(APPEND WEB_PAGE_FILES ${CODEFERRET_WEB_OUT}/${file})
  endforeach()
  # The screen's places for the page's taps, from the game's own table.
  set(PLACES_SCRIPT ${CMAKE_BINARY_DIR}/generated/places.js)
  add_custom_command(OUTPUT ${PLACES_SCRIPT}
                     COMMAND python3 ${WEB_DIR}/make_places.py ${CMAKE_CURRENT_SOURCE_DIR}/input/screen_places.h
                             ${PLACES_SCRIPT}
                     DEPENDS ${WEB_DIR}/make_places.py ${CMAKE_CURRENT_SOURCE_DIR}/input/screen_places.h)
  # The site's scripts, each its parts joined in the order they run and
  # shrunk: page.js, what the first frame needs, in one request, not seven,
  # each of which a slow line would make the first frame wait for; later.js,
  # fetched once the first frame is shown; daily.js, only for a page at
  # ?daily, before its run (web/start.js says when each is fetched).
  set(PAGE_SCRIPTS ${WEB_DIR}/page.js ${PLACES_SCRIPT})
  foreach(part touch aloud keypad start)
    list(APPEND PAGE_SCRIPTS ${WEB_DIR}/${part}.js)
  endforeach()
  set(LATER_SCRIPTS ${WEB_DIR}/offline.js ${WEB_DIR}/coach.js ${WEB_DIR}/challenge.js)
  set(DAILY_SCRIPTS ${WEB_DIR}/daily.js)
  foreach(site_script PAGE LATER DAILY)
    string(TOLOWER ${site_script} name)
    add_custom_command(OUTPUT ${CODEFERRET_WEB_OUT}/${name}.js
                       COMMAND ${CMAKE_COMMAND} -E env ${NODE_ENV} ${NODE_PROGRAM} ${GENERATE_DIR}/shrink_scripts.js
                               ${CODEFERRET_WEB_OUT}/${name}.js ${${site_script}_SCRIPTS}
                       DEPENDS ${GENERATE_DIR}/shrink_scripts.js ${${site_script}_SCRIPTS})
    list(APPEND WEB_PAGE_FILES ${CODEFERRET_WEB_OUT}/${name}.js)
  endforeach()
  # The app icons, from the desktop icon the icon tool draws.
  set(APP_ICON_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/packaging/icons/hicolor/256x256/apps/codeferret.png)
  add_custom_command(OUTPUT ${CODEFERRET_WEB_OUT}/icon-192.png ${CODEFERRET_WEB_OUT}/icon-512.png
                     COMMAND python3 ${GENERATE_DIR}/make_app_icons.py ${APP_ICON_SOURCE} ${CODEFERRET_WEB_OUT} 192 512
                     DEPENDS ${GENERATE_DIR}/make_app_icons.py ${APP_ICON_SOURCE})
  list(APPEND WEB_PAGE_FILES ${CODEFERRET_WEB_OUT}/icon-192.png ${CODEFERRET_WEB_OUT}/icon-512.png)
  # The closing screen says the game comes with its LICENSE file: so does the
  # page, as LICENSE.txt, which any server sends as text.
  add_custom_command(OUTPUT ${CODEFERRET_WEB_OUT}/LICENSE.txt
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${CODEFERRET_WEB_OUT}/LICENSE.txt
                     DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
  list(APPEND WEB_PAGE_FILES ${CODEFERRET_WEB_OUT}/LICENSE.txt)
  add_custom_target(codeferret-web-page DEPENDS ${WEB_PAGE_FILES})
  add_dependencies(codeferret-web codeferret-web-page)
  # The coach's worker: the solver and the review alone, for web/coach_worker.js.
  add_executable(codeferret-coach-worker platform/backends/web/coach_worker.cpp)
  target_link_libraries(codeferret-coach-worker PRIVATE cf_game)
  target_link_options(codeferret-coach-worker PRIVATE -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1
                      -sEXPORTED_RUNTIME_METHODS=ccall,HEAPU8)
  set_target_properties(codeferret-coach-worker PROPERTIES OUTPUT_NAME codeferret-coach SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${CODEFERRET_WEB_OUT})
  add_dependencies(codeferret-web codeferret-coach-worker)
  # The service worker lists every file of the site, under a hash of them all:
  # the page's own, kept when the worker is installed, and the coach's worker,
  # which the page asks for only after a finished game and the service worker
  # keeps when it is first asked for.
  # The expert's opening books are such files too, fetched by the coach's
  # worker and by the page only when the expert plays.
  set(WEB_BOOK_FILES)
  foreach(book ${BOOK_FILES})
    get_filename_component(name ${book} NAME)
    add_custom_command(OUTPUT ${CODEFERRET_WEB_OUT}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${book}
                       ${CODEFERRET_WEB_OUT}/${name} DEPENDS ${book})
    list(APPEND WEB_BOOK_FILES ${CODEFERRET_WEB_OUT}/${name})
  endforeach()
  add_custom_target(codeferret-web-books DEPENDS ${WEB_BOOK_FILES})
  list(APPEND WEB_PAGE_FILES ${WEB_BOOK_FILES})
  add_dependencies(codeferret-web codeferret-web-books)
  set(WEB_LATER_FILES coach_worker.js codeferret-coach.js codeferret-coach.wasm LICENSE.txt ${BOOK_NAMES})
  set(WEB_SITE_FILES codeferret.js codeferret.wasm)
  foreach(file ${WEB_PAGE_FILES})
    get_filename_component(name ${file} NAME)
    if(NOT name IN_LIST WEB_LATER_FILES)
      list(APPEND WEB_SITE_FILES ${name})
    endif()
  endforeach()
  list(JOIN WEB_SITE_FILES "\\;" site_files)
  list(JOIN WEB_LATER_FILES "\\;" later_files)
  add_custom_command(OUTPUT ${CODEFERRET_WEB_OUT}/sw.js
                     COMMAND ${CMAKE_COMMAND} -DSITE=${CODEFERRET_WEB_OUT} -DTEMPLATE=${WEB_DIR}/sw.js
                             "-DFILES=${site_files}" "-DLATER=${later_files}" -P ${GENERATE_DIR}/make_worker.cmake
                     DEPENDS ${WEB_DIR}/sw.js ${GENERATE_DIR}/make_worker.cmake ${WEB_PAGE_FILES} codeferret-web
                             codeferret-coach-worker ${CODEFERRET_WEB_OUT}/codeferret.wasm)
  add_custom_target(codeferret-web-site ALL DEPENDS ${CODEFERRET_WEB_OUT}/sw.js)
endif()

# The web page (built by `make web` into build/web) played in the system's
# headless Chromium and compared, pixel for pixel and tone for tone, with the
# headless runner; exit code 77 means there is no page or no browser here.
if(CODEFERRET_TESTS AND NOT EMSCRIPTEN)
  set(CODEFERRET_WEB_SITE ${CMAKE_CURRENT_SOURCE_DIR}/build/web CACHE PATH "The web page the browser check opens")
  # The mouse game also checks the page without its help file and measures it;
  # keyboard_keys presses every kind of key the page maps for the cursor.
  # touch_duel_game plays on a phone by taps alone.
  foreach(inputs tests/e2e/duel_game tests/e2e/keyboard_duel_game tests/web/keyboard_keys tests/web/touch_duel_game)
    get_filename_component(game ${inputs} NAME)
    set(only)
    if(NOT game STREQUAL "duel_game")
      set(only --game_only 1)
    endif()
    if(game STREQUAL "touch_duel_game")
      list(APPEND only --touch 1)
    endif()
    add_test(NAME web.${game} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/run.sh
             $<TARGET_FILE:codeferret-headless> ${CODEFERRET_WEB_SITE}
             ${CMAKE_CURRENT_SOURCE_DIR}/${inputs}.inputs ${CMAKE_CURRENT_BINARY_DIR}/web-check/${game} ${only}
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    # Alone: the page's timers are checked against exact tone lengths.
    set_tests_properties(web.${game} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)
  endforeach()
  # The mouse game against the expert: the page fetches the expert's books
  # and plays guess for guess as the headless runner with its built-in ones.
  add_test(NAME web.expert_duel_game COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/run.sh
           $<TARGET_FILE:codeferret-headless> ${CODEFERRET_WEB_SITE}
           ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/duel_game.inputs ${CMAKE_CURRENT_BINARY_DIR}/web-check/expert_duel_game
           --game_only 1 --opponent expert WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(web.expert_duel_game PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)
  # The page played again without the network, installable, and updated.
  add_test(NAME web.offline COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/run.sh
           $<TARGET_FILE:codeferret-headless> ${CODEFERRET_WEB_SITE} none ${CMAKE_CURRENT_BINARY_DIR}/web-check/offline)
  set_tests_properties(web.offline PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE
                       ENVIRONMENT CF_WEB_CHECK=offline_test.mjs)
  # The day's code, the day's record and the text to share; the page's stored values of any shape.
  add_test(NAME web.daily COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/run.sh
           $<TARGET_FILE:codeferret-headless> ${CODEFERRET_WEB_SITE} none ${CMAKE_CURRENT_BINARY_DIR}/web-check/daily)
  set_tests_properties(web.daily PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE
                       ENVIRONMENT CF_WEB_CHECK=daily_test.mjs)
  # The page's policy, a failing script of the page, the worker's answers and a new build.
  add_test(NAME web.sw COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/run.sh
           $<TARGET_FILE:codeferret-headless> ${CODEFERRET_WEB_SITE} none ${CMAKE_CURRENT_BINARY_DIR}/web-check/sw)
  set_tests_properties(web.sw PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE
                       ENVIRONMENT CF_WEB_CHECK=sw_test.mjs)
  # The review under the picture after a game, and never during one.
  add_test(NAME web.coach COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/site_check.sh ${CODEFERRET_WEB_SITE}
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(web.coach PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)
  # A friend's challenge made on the page, played by taps and by keys, and sent back.
  add_test(NAME web.challenge COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/site_check.sh ${CODEFERRET_WEB_SITE}
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(web.challenge PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE
                       ENVIRONMENT CF_WEB_CHECK=challenge_test.mjs)
  # Tab out of the game and back and the help pager left by touch (keys), and
  # a game in each mode played from the told lines and keys alone (ear).
  foreach(part keys ear)
    add_test(NAME web.access_${part} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/site_check.sh ${CODEFERRET_WEB_SITE}
             --part ${part} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(web.access_${part} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE
                         ENVIRONMENT CF_WEB_CHECK=access_test.mjs)
  endforeach()
endif()
