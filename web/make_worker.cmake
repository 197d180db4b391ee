cmake_minimum_required(VERSION 3.20)
# Writes the site's service worker (web/sw.js) with the list of the site's
# files and a version that is a hash of all of them, so that any change of
# any file is a new version.
#   cmake -DSITE=DIR -DTEMPLATE=web/sw.js -DFILES="a;b;..." -P web/make_worker.cmake
set(all "")
set(list "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND all "${file} ${hash}\n")
  if(list)
    string(APPEND list ", ")
  endif()
  string(APPEND list "'${file}'")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${TEMPLATE} text)
string(REPLACE "__VERSION__" "${version}" text "${text}")
string(REPLACE "__FILES__" "${list}" text "${text}")
file(WRITE ${SITE}/sw.js.tmp "${text}")
file(RENAME ${SITE}/sw.js.tmp ${SITE}/sw.js)
