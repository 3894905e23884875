# Lays the map pages out beside the program (run at build time):
#   BIN/html/     earth.htm, maps.htm, the pages' one script and one stylesheet,
#                 lib/ with Leaflet
#   BIN/OffLine/  earth.htm, maps.htm, lib/ with the world outline and topojson-client
# SRC is the source tree, BIN the program folder. The libraries come from
# web/node_modules (scripts/setup runs npm ci there).
cmake_minimum_required(VERSION 3.25)

function(copy_if_newer from to)
  if(NOT EXISTS "${to}" OR "${from}" IS_NEWER_THAN "${to}")
    get_filename_component(dir "${to}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${from}" "${to}")
  endif()
endfunction()

foreach(folder html OffLine)
  file(GLOB pages RELATIVE "${SRC}/${folder}" "${SRC}/${folder}/*")
  foreach(f IN LISTS pages)
    if(NOT IS_DIRECTORY "${SRC}/${folder}/${f}")
      copy_if_newer("${SRC}/${folder}/${f}" "${BIN}/${folder}/${f}")
    endif()
  endforeach()
endforeach()

set(modules "${SRC}/web/node_modules")
if(NOT EXISTS "${modules}/leaflet/dist/leaflet.js")
  message(WARNING "web/node_modules is missing: run scripts/setup (npm ci in web/); the map pages stay blank")
  return()
endif()
copy_if_newer("${modules}/leaflet/dist/leaflet.js" "${BIN}/html/lib/leaflet.js")
copy_if_newer("${modules}/leaflet/dist/leaflet.css" "${BIN}/html/lib/leaflet.css")
copy_if_newer("${modules}/leaflet/LICENSE" "${BIN}/html/lib/LICENSE.leaflet")
copy_if_newer("${modules}/topojson-client/dist/topojson-client.min.js" "${BIN}/OffLine/lib/topojson-client.min.js")
copy_if_newer("${modules}/topojson-client/LICENSE" "${BIN}/OffLine/lib/LICENSE.topojson-client")
copy_if_newer("${modules}/world-atlas/LICENSE" "${BIN}/OffLine/lib/LICENSE.world-atlas")

# A file page may not read a JSON file by request, so the finest land outline
# becomes a script that hands the topology to the page.
set(land "${modules}/world-atlas/land-10m.json")
set(world "${BIN}/OffLine/lib/world-land.js")
if(NOT EXISTS "${world}" OR "${land}" IS_NEWER_THAN "${world}")
  file(READ "${land}" topology)
  file(WRITE "${world}" "window.tarselWorldLand=${topology};\n")
endif()
