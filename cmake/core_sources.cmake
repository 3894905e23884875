# Sources are picked up by folder so that each subsystem only adds files:
#   src/<subsystem>/*.cpp,
#   src/<subsystem>/<part>/*.cpp        -> core (no Qt, driven by tests without a screen)
#   src/<subsystem>/ui/*.cpp,
#   src/<subsystem>/<part>/ui/*.cpp,
#   src/ui/*.cpp                        -> gui  (Qt widgets and device adapters)

function(tarsel_collect_sources out_core out_gui)
  file(GLOB all_sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/*/*.cpp
       ${PROJECT_SOURCE_DIR}/src/*/*/*.cpp
       ${PROJECT_SOURCE_DIR}/src/*/*/ui/*.cpp)
  set(core "")
  set(gui "")
  foreach(f IN LISTS all_sources)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${f})
    if(rel MATCHES "^ui/" OR rel MATCHES "/ui/")
      list(APPEND gui ${f})
    else()
      list(APPEND core ${f})
    endif()
  endforeach()
  list(REMOVE_ITEM gui ${PROJECT_SOURCE_DIR}/src/app/ui/main.cpp)
  set(${out_core} ${core} PARENT_SCOPE)
  set(${out_gui} ${gui} PARENT_SCOPE)
endfunction()

# Core must stay free of Qt. Not linking Qt already makes a Qt include fail to
# compile; this check names the offending file at configure time as well.
function(tarsel_forbid_qt_in_core)
  foreach(f IN LISTS ARGN)
    file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*[>\"])")
    if(hits)
      message(FATAL_ERROR "core file ${f} includes Qt: ${hits}\nMove the code to a ui/ folder.")
    endif()
  endforeach()
endfunction()
