# Writes a brotli and a gzip copy beside each of the page's files (NAME.br, NAME.gz), for a host that
# sends them with their Content-Encoding. A copy that saves under a twentieth is not kept: the
# images and sounds are already packed.
#   cmake -DPAGE=DIR -DFILES="a;b;..." -DBROTLI=brotli -DGZIP=gzip -P compress.cmake
foreach(name IN LISTS FILES)
    set(file ${PAGE}/${name})
    file(SIZE ${file} size)
    math(EXPR limit "${size} * 95 / 100")
    foreach(kind br gz)
        file(REMOVE ${file}.${kind})
        if(kind STREQUAL br)
            execute_process(COMMAND ${BROTLI} -q 11 -f -o ${file}.br ${file} RESULT_VARIABLE failed)
        else()
            execute_process(COMMAND ${GZIP} -9 -n -k -f ${file} RESULT_VARIABLE failed)
        endif()
        if(failed)
            message(FATAL_ERROR "could not compress ${name}")
        endif()
        file(SIZE ${file}.${kind} packed)
        if(packed GREATER_EQUAL limit)
            file(REMOVE ${file}.${kind})
        endif()
    endforeach()
endforeach()
