# cmake -DFILE=... -P expect_no_widgets.cmake: the executable links Qt Gui but neither Qt
# Widgets nor Qt Print Support, as ldd lists its libraries.
execute_process(COMMAND ldd ${FILE} OUTPUT_VARIABLE libs RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT libs MATCHES "libQt6Gui")
    message(FATAL_ERROR "ldd ${FILE} failed (${rc}): ${libs}")
endif()
if(libs MATCHES "libQt6Widgets|libQt6PrintSupport")
    message(FATAL_ERROR "${FILE} needs Qt Widgets or Qt Print Support:\n${libs}")
endif()
