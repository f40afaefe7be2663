# The third-party notices of the Windows programs, found from their links:
#
#   cmake -DMAP_DIR=DIR -DTABLE=libraries.txt -DNOTICES=DIR -DBUILD_DIR=DIR -DOUTPUT=FILE
#         -P notices.cmake
#
# MAP_DIR holds the linker's map (-Wl,-Map) of each program, named after it (pelmorix.exe.map).
# What a link brought from outside the build tree (BUILD_DIR) is every archive that a member was
# taken from ("Archive member included to satisfy reference") and every object file it loaded
# ("LOAD" lines). TABLE names, for each such file by its name, the notice in NOTICES (NAME.txt)
# that covers it. OUTPUT gets, for each notice needed, which
# programs and files it covers and then its text, in CR LF lines for Notepad. A file that the
# table does not name stops the build, naming the file and the program: a new library brought
# into a program comes with its notice.
cmake_minimum_required(VERSION 3.25)
foreach(variable MAP_DIR TABLE NOTICES BUILD_DIR OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "notices.cmake: ${variable} is not given")
  endif()
endforeach()

# The table: lines of "FILE NOTICE"; blank lines and lines starting with # are passed over.
file(STRINGS ${TABLE} table_lines)
set(table_notices "")
foreach(line IN LISTS table_lines)
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT line MATCHES "^([^ \t]+)[ \t]+([^ \t]+)[ \t]*$")
    message(FATAL_ERROR "notices.cmake: ${TABLE}: not FILE NOTICE: '${line}'")
  endif()
  list(APPEND table_notices "${CMAKE_MATCH_2}")
  set(notice_of_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

file(GLOB maps ${MAP_DIR}/*.map)
if(maps STREQUAL "")
  message(FATAL_ERROR "notices.cmake: no link map in ${MAP_DIR}")
endif()
set(notices "")
set(missing "")
foreach(map IN LISTS maps)
  get_filename_component(program ${map} NAME_WLE)
  file(STRINGS ${map} map_lines)
  set(in_members FALSE)
  set(brought "")
  foreach(line IN LISTS map_lines)
    if(line MATCHES "^Archive member included")
      set(in_members TRUE)
    elseif(in_members AND line MATCHES "^[A-Z][a-z]")  # the next section's title
      set(in_members FALSE)
    elseif(in_members AND line MATCHES "^(/[^( ]+\\.a)\\(")
      list(APPEND brought "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^LOAD (/[^ ]+\\.o)$")
      list(APPEND brought "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(brought STREQUAL "")
    message(FATAL_ERROR "notices.cmake: ${map} shows nothing brought into the link: no map?")
  endif()
  # Only what is absolute and outside the build tree is another's: the project's own libraries
  # appear by paths relative to the build.
  list(REMOVE_DUPLICATES brought)
  foreach(path IN LISTS brought)
    cmake_path(NORMAL_PATH path)
    string(FIND "${path}" "${BUILD_DIR}/" at)
    if(at EQUAL 0)
      continue()
    endif()
    get_filename_component(name ${path} NAME)
    if(NOT DEFINED notice_of_${name})
      list(APPEND missing "${path} (in ${program})")
      continue()
    endif()
    set(notice ${notice_of_${name}})
    list(APPEND notices ${notice})
    list(APPEND programs_of_${notice} ${program})
    list(APPEND files_of_${notice}_${program} ${name})
  endforeach()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing_lines)
  message(FATAL_ERROR "notices.cmake: the link brings files that have no notice in ${TABLE}:\n"
    "  ${missing_lines}")
endif()

# In the table's order of notices, each once.
list(REMOVE_DUPLICATES table_notices)
set(used "${notices}")
set(notices "")
foreach(notice IN LISTS table_notices)
  if(notice IN_LIST used)
    list(APPEND notices ${notice})
  endif()
endforeach()
set(text "Pelmorix for Windows: the notices of the libraries linked into its programs\n")
string(APPEND text "\nThe programs hold parts of these libraries, each under its own licence, whose\n")
string(APPEND text "notice follows. Pelmorix itself is under the MIT licence (LICENSE.txt).\n")
foreach(notice IN LISTS notices)
  set(notice_file ${NOTICES}/${notice}.txt)
  if(NOT EXISTS ${notice_file})
    message(FATAL_ERROR "notices.cmake: ${TABLE} names the notice ${notice}, but there is no "
      "${notice_file}")
  endif()
  list(REMOVE_DUPLICATES programs_of_${notice})
  list(SORT programs_of_${notice})
  string(APPEND text "\n\n==============================================================================\n")
  foreach(program IN LISTS programs_of_${notice})
    list(SORT files_of_${notice}_${program})
    list(JOIN files_of_${notice}_${program} ", " files)
    string(APPEND text "${program} holds parts of ${files}\n")
  endforeach()
  file(READ ${notice_file} notice_text)
  string(APPEND text
    "==============================================================================\n\n"
    "${notice_text}")
endforeach()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT}.new "${text}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
