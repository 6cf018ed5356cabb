# Writes the page's script (page.js, naming the packs and the bytes the title needs) and its service
# worker (sw.js) for this build: the build's name is a hash of every file it caches, so a new build
# has a new worker and a new cache, and an unchanged one keeps both.
#   cmake -DPAGE=DIR -DTEMPLATE=sw.js -DPAGE_SCRIPT=page.js -DPACKS=packs.json -DFILES="a;b;..." -P service_worker.cmake
file(READ ${PACKS} packs)
string(JSON FOOTCLINIC_PACKS GET ${packs} packs)
string(REGEX REPLACE "[\n ]+" "" FOOTCLINIC_PACKS "${FOOTCLINIC_PACKS}")
file(SIZE ${PAGE}/footclinic.wasm wasm)
file(SIZE ${PAGE}/footclinic.data data)
math(EXPR FOOTCLINIC_TITLE_BYTES "${wasm} + ${data}")
configure_file(${PAGE_SCRIPT} ${PAGE}/page.js @ONLY)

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
