# The program's version and its install layout, for the library and both
# front ends: one generated header, from project() and the install folders.
include(GNUInstallDirs)

# The installed program folder as seen from the installed executables, so that
# a relocated or unpacked package still finds it.
file(RELATIVE_PATH VEXAL_INSTALLED_PROGRAM_FOLDER
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/vexal")

# The plot modules' folder below the install prefix, and as seen from the
# installed executables.
# The modules (and libvexal, in lib/vexal/lib) lie one folder below
# lib/vexal: cpack's Debian generator adds ldconfig calls to the package for
# any shared object directly in a subfolder of lib/, and the program's own
# shared objects, found by path or RPATH, need none.
set(VEXAL_INSTALL_MODULE_DIR lib/vexal/modules)
set(VEXAL_INSTALL_LIBRARY_DIR lib/vexal/lib)
file(RELATIVE_PATH VEXAL_INSTALLED_MODULE_FOLDER
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${VEXAL_INSTALL_MODULE_DIR}")

configure_file(${CMAKE_SOURCE_DIR}/src/init/program_info.h.in
  ${CMAKE_BINARY_DIR}/generated/init/program_info.h @ONLY)
target_include_directories(vexal PUBLIC ${CMAKE_BINARY_DIR}/generated)
