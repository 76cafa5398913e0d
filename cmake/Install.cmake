# What `cmake --install` puts where, and the Debian package of it (cpack -G DEB).
#
#   bin/vexal, bin/vexal-cli
#   lib/vexal/lib/libvexal.so.VERSION    the library of both programs and both modules
#   lib/vexal/modules/vexal-plot.so      the plot window, loaded when it is first opened
#   lib/vexal/modules/vexal-cli-plot.so  the chart of `vexal-cli plot`, loaded by that command only
#   lib/python3/dist-packages/vexal/  the Python package: __init__.py, its stubs and
#                                   _vexal.cpython-*.so (VEXAL_PYTHON_INSTALL_DIR)
#   share/vexal/                    the shipped program folder (data/), read-only: a start
#                                   copies it to the user's own program folder
#   share/applications/vexal.desktop, share/icons/hicolor/scalable/apps/vexal.svg
#   share/metainfo/io.github.vexal.Vexal.metainfo.xml
#   share/man/man1/vexal.1.gz, share/man/man1/vexal-cli.1.gz
#   share/doc/vexal/copyright, share/doc/vexal/changelog.gz
# GNUInstallDirs is included by ProgramInfo.cmake, which bakes the path from
# bin/ to share/vexal/ into the programs.
if(VEXAL_FUZZ)
  return()
endif()

set(VEXAL_APP_ID io.github.vexal.Vexal)
# Three Debian packages, one install component each: vexal (the programs, the
# library and their desktop files; the default), vexal-data (the shipped
# program folder, which both others read) and python3-vexal (the Python
# package, without Qt).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME vexal)
# Folders that the install makes are 0755 whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# libvexal is the program's private library: no headers and no unversioned
# link name, as nothing outside the program links it, and no ldconfig or
# shlibs entry, as only the program's own RPATH finds it. That RPATH is
# relative to the file's own folder ($ORIGIN), so an installed tree or an
# unpacked package works wherever it lies, and lintian accepts it.
install(TARGETS vexal LIBRARY DESTINATION ${VEXAL_INSTALL_LIBRARY_DIR} NAMELINK_SKIP)
function(vexal_install_rpath from_dir)
  file(RELATIVE_PATH to_library "${CMAKE_INSTALL_PREFIX}/${from_dir}" "${CMAKE_INSTALL_PREFIX}/${VEXAL_INSTALL_LIBRARY_DIR}")
  set_target_properties(${ARGN} PROPERTIES INSTALL_RPATH "$ORIGIN/${to_library}")
endfunction()

install(TARGETS vexal-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
vexal_install_rpath(${CMAKE_INSTALL_BINDIR} vexal-cli)
if(VEXAL_BUILD_GUI)
  install(TARGETS vexal_desktop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  vexal_install_rpath(${CMAKE_INSTALL_BINDIR} vexal_desktop)
  # The plot modules of the window and of `vexal-cli plot`, each loaded from
  # ../lib/vexal/modules/ beside bin/ when first needed.
  install(TARGETS vexal-plot vexal-cli-plot LIBRARY DESTINATION ${VEXAL_INSTALL_MODULE_DIR})
  vexal_install_rpath(${VEXAL_INSTALL_MODULE_DIR} vexal-plot vexal-cli-plot)
endif()

# The Python package, whose extension holds its own copy of the core; it
# reads the program folder vexal-cli reads, the installed one found from its
# own folder.
if(TARGET vexal_python)
  install(TARGETS vexal_python LIBRARY DESTINATION ${VEXAL_PYTHON_INSTALL_DIR}/vexal COMPONENT python)
  install(FILES python/vexal/__init__.py python/vexal/__init__.pyi python/vexal/py.typed
    DESTINATION ${VEXAL_PYTHON_INSTALL_DIR}/vexal COMPONENT python)
endif()

# Nothing under share/vexal is written at run time: its files are only read,
# and copied into the per-user program folder on a user's first start.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vexal COMPONENT data
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(FILES ${CMAKE_SOURCE_DIR}/assets/vexal.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/vexal.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VEXAL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages and the changelog, compressed as Debian ships them (-n: no
# name or time in the header, so the package is the same from one build to
# the next).
function(vexal_compressed source output destination)
  set(compressed ${CMAKE_BINARY_DIR}/packaging/${output})
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/${source} > ${compressed}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${source}
    COMMENT "Compressing ${source}")
  install(FILES ${compressed} DESTINATION ${destination})
  set(VEXAL_COMPRESSED ${VEXAL_COMPRESSED} ${compressed} PARENT_SCOPE)
endfunction()
vexal_compressed(vexal-cli.1 vexal-cli.1.gz ${CMAKE_INSTALL_MANDIR}/man1)
if(VEXAL_BUILD_GUI)
  vexal_compressed(vexal.1 vexal.1.gz ${CMAKE_INSTALL_MANDIR}/man1)
endif()
vexal_compressed(changelog changelog.gz ${CMAKE_INSTALL_DATADIR}/doc/vexal)
add_custom_target(man_page ALL DEPENDS ${VEXAL_COMPRESSED})

# The licence of the package's files, in Debian's machine-readable form, and
# the changelog, in each package's own doc folder.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vexal)
set(VEXAL_DEB_COMPONENTS vexal data)
set(VEXAL_DEB_PACKAGE_data vexal-data)
if(TARGET vexal_python)
  list(APPEND VEXAL_DEB_COMPONENTS python)
  set(VEXAL_DEB_PACKAGE_python python3-vexal)
endif()
foreach(component data python)
  if(NOT component IN_LIST VEXAL_DEB_COMPONENTS)
    continue()
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${VEXAL_DEB_PACKAGE_${component}} COMPONENT ${component})
endforeach()

# The Debian package: dependencies from dpkg-shlibdeps (the C++ and Qt 6
# runtime libraries the executables link), installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vexal developers")
set(CPACK_PACKAGE_CONTACT "Vexal developers <vexal-developers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "X-ray mass absorption coefficients for electron-probe microanalysis")
set(CPACK_PACKAGE_DESCRIPTION
  "Vexal calculates X-ray mass absorption coefficients (MACs, cm2/g) for\n"
  "electron-probe microanalysis: for an emitting element, its X-ray line and\n"
  "an absorbing element, by McMaster's fits, Heinrich's MAC30 or Armstrong's\n"
  "MACJTA, or as a table over 100 eV on either side of the line. It comes as\n"
  "a desktop program (vexal) and a command-line program for scripts\n"
  "(vexal-cli); python3-vexal is the Python 3 package. Each user gets their\n"
  "own copy of the program folder (settings and instrument files) in\n"
  "~/.local/share/vexal, which the programs and the Python package read.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${VEXAL_DEB_COMPONENTS})
set(CPACK_DEBIAN_VEXAL_PACKAGE_NAME vexal)
set(CPACK_DEBIAN_VEXAL_PACKAGE_DEPENDS "vexal-data (= ${PROJECT_VERSION})")
# xdg-open shows the disk log (the FileViewer of TESSERIN.INI) and the help.
set(CPACK_DEBIAN_VEXAL_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_DATA_PACKAGE_NAME vexal-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
# Each package's description follows the one summary.
set(CPACK_DEBIAN_VEXAL_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_DATA_DESCRIPTION
  "The shipped program folder of Vexal (/usr/share/vexal): the element, X-ray\n"
  "line and edge tables, the data of McMaster's fits, MAC30, MACJTA and the\n"
  "modern reference tabulations, the measured MACs and the settings each\n"
  "user's own program folder is copied from. The desktop and command-line\n"
  "programs (vexal) and the Python package (python3-vexal) read it.")
string(REPLACE ";" "" CPACK_DEBIAN_DATA_DESCRIPTION "${CPACK_DEBIAN_DATA_DESCRIPTION}")
# The Python package is built for one minor version of Python 3, works on
# numpy arrays and holds its own copy of the core: no libvexal, no Qt.
if(TARGET vexal_python)
  set(VEXAL_PYTHON_VERSION ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR})
  math(EXPR VEXAL_PYTHON_NEXT_MINOR "${Python3_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-vexal)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "vexal-data (= ${PROJECT_VERSION}), python3 (>= ${VEXAL_PYTHON_VERSION}), python3 (<< ${Python3_VERSION_MAJOR}.${VEXAL_PYTHON_NEXT_MINOR}), python3-numpy")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION
    "The MAC core of Vexal as a Python 3 package over numpy arrays (import\n"
    "vexal): McMaster's fits, Heinrich's MAC30, Armstrong's MACJTA and the\n"
    "modern reference tabulations for elements, formulas and mass fractions at\n"
    "any number of energies, with the comparison of the methods at a line. It\n"
    "reads the program folder the programs read and needs no Qt.")
  string(REPLACE ";" "" CPACK_DEBIAN_PYTHON_DESCRIPTION "${CPACK_DEBIAN_PYTHON_DESCRIPTION}")
endif()
include(CPack)
