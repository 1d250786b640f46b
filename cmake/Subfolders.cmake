# Adds every sub-folder of the current source folder that has a CMakeLists.txt, so that a new test
# or benchmark folder joins the build without editing its parent.
function(add_subfolders_with_cmakelists)
  file(GLOB folders LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(folder ${folders})
    if(IS_DIRECTORY ${folder} AND EXISTS ${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
