# After the browser build links: the page's other files beside it, the offline cache named after
# the files' hash, and compressed copies of what a server sends (scripts/serve picks them).
#   cmake -DSOURCE=app/web -DOUTPUT=build/web/app -DICON=packaging/horde.png -DGZIP=... [-DBROTLI=...] -P Publish.cmake
configure_file(${SOURCE}/horde.webmanifest ${OUTPUT}/horde.webmanifest COPYONLY)
configure_file(${ICON} ${OUTPUT}/horde-icon.png COPYONLY)

set(hashes)
foreach(file horde.html horde.js horde.wasm horde.data horde-icon.png horde.webmanifest)
    file(SHA256 ${OUTPUT}/${file} hash)
    string(APPEND hashes ${hash})
endforeach()
string(SHA256 HORDE_FILES_HASH "${hashes}")
string(SUBSTRING ${HORDE_FILES_HASH} 0 16 HORDE_FILES_HASH)
configure_file(${SOURCE}/horde-sw.js ${OUTPUT}/horde-sw.js @ONLY)

foreach(file horde.html horde.js horde.wasm horde.data)
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${OUTPUT}/${file} COMMAND_ERROR_IS_FATAL ANY)
    if(BROTLI)
        execute_process(COMMAND ${BROTLI} -q 11 -k -f ${OUTPUT}/${file} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
