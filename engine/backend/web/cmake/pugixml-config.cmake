# Stands in for Debian's pugixml package where it cannot be linked (the browser build): the same
# target name, built from our small reader of the same interface.
if(NOT TARGET pugixml::pugixml)
    add_library(footclinic_pugixml STATIC ${CMAKE_CURRENT_LIST_DIR}/../pugixml/pugixml.cpp)
    target_include_directories(footclinic_pugixml PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../pugixml)
    add_library(pugixml::pugixml ALIAS footclinic_pugixml)
endif()
set(pugixml_FOUND TRUE)
