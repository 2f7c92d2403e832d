# Run at install time, after the game folder is laid out: gives every ELF
# file of bin/linux a DT_RPATH into the folder. A DT_RPATH is searched before
# LD_LIBRARY_PATH (a DT_RUNPATH comes after it, and applies only to the
# file's own needs), so a launcher's or runtime's libraries on
# LD_LIBRARY_PATH never replace the carried ones. Programs and libraries in
# bin/linux look beside themselves (libEngine.so) and in lib/, the carried
# libraries in lib/ itself, plugins two folders up.
set(bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${CONFIG_GAME_BIN}")
file(GLOB_RECURSE files LIST_DIRECTORIES false "${bin}/*")
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  file(RELATIVE_PATH up "${folder}" "${bin}/lib")
  if(up STREQUAL "lib")
    set(path "$ORIGIN:$ORIGIN/lib")
  elseif(up STREQUAL "")
    set(path "$ORIGIN")
  else()
    set(path "$ORIGIN/${up}")
  endif()
  execute_process(COMMAND "${PATCHELF}" --force-rpath --set-rpath "${path}" "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
