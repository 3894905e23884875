# The Chinese edition's texts: res/zh/tarsel_zh.ts is the translators' catalogue
# (Qt Linguist). lrelease compiles it at build time into tarsel_zh.qm, which the
# Chinese edition carries in its resources under ":/i18n/tarsel_zh.qm".
find_package(Qt6 REQUIRED COMPONENTS Core LinguistTools)

# What lupdate reads besides tr(): core's marking macros (src/base/text_catalogue.h).
set(TARSEL_LUPDATE_OPTIONS
    -tr-function-alias QT_TRANSLATE_NOOP+=TARSEL_TEXT_NOOP,translate+=translatedText
    -locations none -no-obsolete)

# Catalogue fragments under res/zh/parts/ (texts still being translated on a
# branch) are compiled together with the catalogue until they are folded into it.
file(GLOB tarsel_zh_ts_files CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/res/zh/*.ts ${PROJECT_SOURCE_DIR}/res/zh/parts/*.ts)
set(tarsel_zh_qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/tarsel_zh.qm)
add_custom_command(OUTPUT ${tarsel_zh_qm}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
  COMMAND Qt6::lrelease -silent ${tarsel_zh_ts_files} -qm ${tarsel_zh_qm}
  DEPENDS ${tarsel_zh_ts_files}
  COMMENT "Chinese catalogue" VERBATIM)
set_source_files_properties(${tarsel_zh_qm} PROPERTIES QT_RESOURCE_ALIAS tarsel_zh.qm)
add_library(tarsel_zh_catalogue OBJECT)
target_link_libraries(tarsel_zh_catalogue PRIVATE Qt6::Core)
qt_add_resources(tarsel_zh_catalogue tarsel_zh_catalogue PREFIX /i18n FILES ${tarsel_zh_qm})

# `cmake --build --preset dev --target tarsel_zh_ts` refreshes the catalogue from
# the sources: new texts come in unfinished, texts no longer in the code go.
add_custom_target(tarsel_zh_ts
  COMMAND Qt6::lupdate ${TARSEL_LUPDATE_OPTIONS} ${PROJECT_SOURCE_DIR}/src
          -ts ${PROJECT_SOURCE_DIR}/res/zh/tarsel_zh.ts
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Refreshing res/zh/tarsel_zh.ts" VERBATIM)
