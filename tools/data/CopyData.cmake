# Copies the game's text data beside the game.
#   cmake -DSOURCE_DIR=<content/data> -DDEST_DIR=<game>/data -P CopyData.cmake
#
# The roster and the venue courses are ours and always refreshed. A best-time
# table is the player's once it is beside the game: the game rewrites it
# whenever a run enters it, so an existing one is never replaced.
if(NOT SOURCE_DIR OR NOT DEST_DIR)
  message(FATAL_ERROR "CopyData.cmake needs SOURCE_DIR and DEST_DIR")
endif()

file(MAKE_DIRECTORY ${DEST_DIR})
file(GLOB data_files LIST_DIRECTORIES false ${SOURCE_DIR}/*)
foreach(source ${data_files})
  get_filename_component(name ${source} NAME)
  get_filename_component(ext ${source} LAST_EXT)
  set(dest ${DEST_DIR}/${name})
  if(ext STREQUAL ".rec" AND EXISTS ${dest})
    continue()
  endif()
  # The game writes the tables in place, so every copy must stay writable
  # even when the checkout is read-only.
  file(COPY ${source} DESTINATION ${DEST_DIR}
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
