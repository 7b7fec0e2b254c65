# Gives a library a public include folder of its own: a folder in the build tree that holds one
# link, named after the library's source folder, to that folder. Its users write
# #include "engine/..." as before, but nothing else of the repository is reachable through it,
# so the engine cannot include the game (nor the skeleton runtime) by mistake.
function(toyphone_public_include_folder target folder)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
