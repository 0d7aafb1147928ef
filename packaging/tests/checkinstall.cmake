# Installs the build into a scratch folder, as a package would, and checks
# that the installed executable, menu entry, icons and description agree.
# cmake -DBUILD= -DSTAGE= -DAPPID= -DVERSION= -DSIZES= -DAPPSTREAMCLI= -DDESKTOP_FILE_VALIDATE= -P checkinstall.cmake

set(prefix /usr/local)
file(REMOVE_RECURSE ${STAGE})
set(ENV{DESTDIR} ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()
set(root ${STAGE}${prefix})

set(failures "")
macro(fail text)
  string(APPEND failures "  ${text}\n")
endmacro()

set(desktop ${root}/share/applications/${APPID}.desktop)
set(metainfo ${root}/share/metainfo/${APPID}.metainfo.xml)
foreach(file ${desktop} ${metainfo} ${root}/share/icons/hicolor/scalable/apps/tessaro.svg)
  if(NOT EXISTS ${file})
    fail("not installed: ${file}")
  endif()
endforeach()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "The installed tree lacks files:\n${failures}")
endif()

# The menu entry starts the installed program and names an installed icon.
file(STRINGS ${desktop} execline REGEX "^Exec=")
file(STRINGS ${desktop} iconline REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" program "${execline}")
string(REGEX REPLACE "^Icon=" "" icon "${iconline}")
if(program STREQUAL "" OR NOT EXISTS ${root}/bin/${program} OR IS_DIRECTORY ${root}/bin/${program})
  fail("Exec=${program} is not an installed program in ${prefix}/bin")
endif()

# Each PNG is as large as the folder it sits in says.
foreach(size IN LISTS SIZES)
  set(png ${root}/share/icons/hicolor/${size}x${size}/apps/${icon}.png)
  if(NOT EXISTS ${png})
    fail("no ${size}x${size} icon named ${icon}")
    continue()
  endif()
  file(READ ${png} signature LIMIT 8 HEX)
  file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 widthhex)
  string(SUBSTRING "${header}" 8 8 heighthex)
  math(EXPR width "0x${widthhex}")
  math(EXPR height "0x${heighthex}")
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    fail("${png} is not a PNG")
  elseif(NOT width EQUAL size OR NOT height EQUAL size)
    fail("${png} is ${width}x${height}")
  endif()
endforeach()

# The software-centre description launches this entry and names this release.
file(READ ${metainfo} description)
if(NOT description MATCHES "<launchable type=\"desktop-id\">${APPID}.desktop</launchable>")
  fail("the metainfo does not launch ${APPID}.desktop")
endif()
if(NOT description MATCHES "<binary>${program}</binary>")
  fail("the metainfo does not provide the binary ${program}")
endif()
string(REGEX MATCH "<release version=\"([^\"]*)\"" newest "${description}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  fail("the newest release in the metainfo is '${CMAKE_MATCH_1}', the project is ${VERSION}")
endif()

# The tools that read the installed files accept them where they lie.
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("desktop-file-validate: ${output}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${root}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("appstreamcli validate-tree: ${output}")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "The installed tree is not right:\n${failures}")
endif()
message(STATUS "Installed tree in ${root} is complete")
