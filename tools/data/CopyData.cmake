# Copies the game's text data beside the game.
#   cmake -DSOURCE_DIR=<content/data> -DDEST_DIR=<game>/data -P CopyData.cmake
#
# Everything here is the game's own and refreshed at every build, best-time
# tables included: the player's tables live in the per-user folder and the
# game never writes into this one.
if(NOT SOURCE_DIR OR NOT DEST_DIR)
  message(FATAL_ERROR "CopyData.cmake needs SOURCE_DIR and DEST_DIR")
endif()

file(MAKE_DIRECTORY ${DEST_DIR})
file(GLOB data_files LIST_DIRECTORIES false ${SOURCE_DIR}/*)
foreach(source ${data_files})
  # Owner-writable whatever the checkout's modes, so the next build can
  # refresh the copy.
  file(COPY ${source} DESTINATION ${DEST_DIR}
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
