# The browser build cannot link Debian's libpugixml: it builds pugixml from Debian's source package
# instead, which scripts/web.sh fetches with `apt-get source pugixml` into build/deb-src.
#   FOOTCLINIC_PUGIXML_SOURCE  the unpacked source (its src/pugixml.cpp); found in build/deb-src if unset
if(NOT TARGET pugixml::pugixml)
    if(NOT FOOTCLINIC_PUGIXML_SOURCE)
        file(GLOB _fc_pugixml_found ${CMAKE_CURRENT_LIST_DIR}/../../../../build/deb-src/pugixml-*/src/pugixml.cpp)
        if(_fc_pugixml_found)
            list(GET _fc_pugixml_found -1 _fc_pugixml_cpp)
            get_filename_component(FOOTCLINIC_PUGIXML_SOURCE ${_fc_pugixml_cpp} DIRECTORY)
            get_filename_component(FOOTCLINIC_PUGIXML_SOURCE ${FOOTCLINIC_PUGIXML_SOURCE} DIRECTORY)
        endif()
    endif()
    if(NOT FOOTCLINIC_PUGIXML_SOURCE OR NOT EXISTS ${FOOTCLINIC_PUGIXML_SOURCE}/src/pugixml.cpp)
        message(FATAL_ERROR "the browser build needs pugixml's source: run scripts/web.sh --build-only, "
                            "which fetches it with apt-get source, or set FOOTCLINIC_PUGIXML_SOURCE")
    endif()
    set(FOOTCLINIC_PUGIXML_SOURCE ${FOOTCLINIC_PUGIXML_SOURCE} CACHE PATH "pugixml's unpacked source" FORCE)
    add_library(footclinic_pugixml STATIC ${FOOTCLINIC_PUGIXML_SOURCE}/src/pugixml.cpp)
    target_include_directories(footclinic_pugixml SYSTEM PUBLIC ${FOOTCLINIC_PUGIXML_SOURCE}/src)
    add_library(pugixml::pugixml ALIAS footclinic_pugixml)
endif()
set(pugixml_FOUND TRUE)
