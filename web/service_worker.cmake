# Writes the page's service worker (cmake -P, from web/CMakeLists.txt): TEMPLATE with @VERSION@,
# @HASH@ (of the FILES in PAGE_DIR, the first 16 hexadecimal digits of a SHA-256 over their own)
# and @FILES@ (their names as a script's list) filled in, into OUTPUT.
set(hashes "")
set(names "")
foreach(file ${FILES})
  file(SHA256 ${PAGE_DIR}/${file} hash)
  string(APPEND hashes "${hash} ${file}\n")
  list(APPEND names "'${file}'")
endforeach()
string(SHA256 HASH "${hashes}")
string(SUBSTRING ${HASH} 0 16 HASH)
list(JOIN names ", " FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
