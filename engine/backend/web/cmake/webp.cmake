# The page's WebP decoder: Debian's libwebp, its decoding half built from the source package that
# scripts/web.sh fetches with `apt-get source libwebp` into build/deb-src.
#   FOOTCLINIC_WEBP_SOURCE  the unpacked source (its src/webp/decode.h); found in build/deb-src if unset
if(NOT FOOTCLINIC_WEBP_SOURCE)
    file(GLOB _fc_webp_found ${CMAKE_CURRENT_LIST_DIR}/../../../../build/deb-src/libwebp-*/src/webp/decode.h)
    if(_fc_webp_found)
        list(GET _fc_webp_found -1 _fc_webp_h)
        get_filename_component(FOOTCLINIC_WEBP_SOURCE ${_fc_webp_h}/../../.. ABSOLUTE)
    endif()
endif()
if(NOT FOOTCLINIC_WEBP_SOURCE OR NOT EXISTS ${FOOTCLINIC_WEBP_SOURCE}/src/webp/decode.h)
    message(FATAL_ERROR "the browser build needs libwebp's source: run scripts/web.sh --build-only, "
                        "which fetches it with apt-get source, or set FOOTCLINIC_WEBP_SOURCE")
endif()
set(FOOTCLINIC_WEBP_SOURCE ${FOOTCLINIC_WEBP_SOURCE} CACHE PATH "libwebp's unpacked source" FORCE)
# Decoding only, no threads, and no SIMD variants (a plain WebAssembly build has none to pick).
file(GLOB _fc_webp_sources
    ${FOOTCLINIC_WEBP_SOURCE}/src/dec/*.c
    ${FOOTCLINIC_WEBP_SOURCE}/src/utils/*.c
    ${FOOTCLINIC_WEBP_SOURCE}/src/dsp/*.c)
list(FILTER _fc_webp_sources EXCLUDE REGEX "_(sse2|sse41|neon|msa|mips32|mips_dsp_r2)\\.c$|/(enc|cost|ssim|lossless_enc)\\.c$|_encode_utils\\.c$|bit_writer_utils\\.c$|quant_levels_utils\\.c$")
add_library(footclinic_webp STATIC ${_fc_webp_sources})
target_include_directories(footclinic_webp SYSTEM PUBLIC ${FOOTCLINIC_WEBP_SOURCE}/src)
target_include_directories(footclinic_webp PRIVATE ${FOOTCLINIC_WEBP_SOURCE})
# Built for speed where the rest is built for size: it decodes every image the title shows before
# the title's first frame.
target_compile_options(footclinic_webp PRIVATE -w -O2)
