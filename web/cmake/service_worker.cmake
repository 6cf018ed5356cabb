# Writes the page's service worker (sw.js) for this build: the build's name is a hash of every file
# it caches, so a new build has a new worker and a new cache, and an unchanged one keeps both.
#   cmake -DPAGE=DIR -DTEMPLATE=sw.js -DFILES="a;b;..." -P service_worker.cmake
set(hashes "")
set(list "'./'")
foreach(name IN LISTS FILES)
    file(SHA256 ${PAGE}/${name} h)
    string(APPEND hashes "${name} ${h}\n")
    string(APPEND list ", '${name}'")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 FOOTCLINIC_PAGE_BUILD)
set(FOOTCLINIC_PAGE_FILES ${list})
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
