# Writes SITE/files.json: each of FILES (names in SITE) with its size in bytes, which the page's
# progress bar counts up to.
#   cmake -DSITE=folder "-DFILES=a;b" -P file_sizes.cmake
set(entries)
foreach(name IN LISTS FILES)
  file(SIZE ${SITE}/${name} bytes)
  list(APPEND entries "\"${name}\": ${bytes}")
endforeach()
list(JOIN entries ", " entries)
file(WRITE ${SITE}/files.json "{${entries}}\n")
