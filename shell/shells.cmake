# The interpreter shells: netshell (the host's sockets) and plainshell (the
# failing socket layer of nonet/ in their place).  Both carry the DOS
# additions and SQLite.
file(GLOB NONET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/nonet/*.c)

add_executable(netshell ${CMAKE_SOURCE_DIR}/shell/tclshell.cc
  ${CMAKE_SOURCE_DIR}/shell/libraries.cc)
add_executable(plainshell ${CMAKE_SOURCE_DIR}/shell/tclshell.cc
  ${CMAKE_SOURCE_DIR}/shell/libraries.cc
  ${NONET_SOURCES})
foreach(shell netshell plainshell)
  target_link_libraries(${shell} PRIVATE dosport ${SQLITE_TCL_LIB})
endforeach()

install(TARGETS netshell plainshell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
