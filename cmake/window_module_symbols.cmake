# Run at build time (cmake -P) after the window module is linked: writes the linker options that
# make the program carry and export each symbol of its own that the module binds to.
#   cmake -DNM=nm -DMODULE=fiveshot_window.so -DOUT=file -P window_module_symbols.cmake
# The module names the engine functions it calls (undefined in it) and holds its own copy of each
# inline function, inline variable and type record of the engine headers it uses (weak in it). The
# program keeps the functions the module calls even where the game never calls them, and exports
# those and its copies of the weak ones, so that the module shares the program's one copy of each
# object (a function's static, a type's identity). Names the program does not define are ignored
# by the linker (SDL's, the C library's).
foreach(var NM MODULE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "window_module_symbols.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND ${NM} -D --format=posix ${MODULE} OUTPUT_VARIABLE text RESULT_VARIABLE failed
                ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "${NM} ${MODULE}: ${errors}")
endif()
string(REPLACE "\n" ";" lines "${text}")

set(options "")
set(list_text "{\n")
foreach(line ${lines})
  # Versioned names (name@VERSION) belong to system libraries.
  if(line MATCHES "^([^ @]+) U ")
    string(APPEND options "--undefined=${CMAKE_MATCH_1}\n")
    string(APPEND list_text "  \"${CMAKE_MATCH_1}\";\n")
  elseif(line MATCHES "^([^ @]+) [WVu] ")
    string(APPEND list_text "  \"${CMAKE_MATCH_1}\";\n")
  endif()
endforeach()
string(APPEND list_text "};\n")
string(APPEND options "--dynamic-list=${OUT}.dynamic-list\n")

# Written only when changed, so an unchanged module does not relink the program.
file(WRITE ${OUT}.dynamic-list.tmp "${list_text}")
file(WRITE ${OUT}.tmp "${options}")
file(COPY_FILE ${OUT}.dynamic-list.tmp ${OUT}.dynamic-list ONLY_IF_DIFFERENT)
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.dynamic-list.tmp ${OUT}.tmp)
