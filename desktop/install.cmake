# cmake --install puts the program in bin/ and its menu entry and icon in their freedesktop
# places; cpack -G DEB makes the velk package from the same rules.
include(GNUInstallDirs)
install(TARGETS velk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/velk.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/velk.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.example.velk.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, the changelog and the README (which the help window names) go compressed as
# Debian wants them: gzip -9 without a name or time stamp inside, so the same sources make the
# same bytes.
set(VELK_DOCS_OUT ${CMAKE_BINARY_DIR}/docs)
foreach(source ${CMAKE_CURRENT_LIST_DIR}/velk.1 ${CMAKE_CURRENT_LIST_DIR}/changelog
               ${PROJECT_SOURCE_DIR}/README.md)
  get_filename_component(doc ${source} NAME)
  add_custom_command(OUTPUT ${VELK_DOCS_OUT}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELK_DOCS_OUT}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${VELK_DOCS_OUT}/${doc}
    COMMAND gzip -9nf ${VELK_DOCS_OUT}/${doc}
    DEPENDS ${source} VERBATIM)
endforeach()
add_custom_target(velk-docs ALL DEPENDS ${VELK_DOCS_OUT}/velk.1.gz ${VELK_DOCS_OUT}/changelog.gz
                                        ${VELK_DOCS_OUT}/README.md.gz)
install(FILES ${VELK_DOCS_OUT}/velk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${VELK_DOCS_OUT}/changelog.gz
              ${VELK_DOCS_OUT}/README.md.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velk)

set(CPACK_PACKAGE_NAME velk)
set(CPACK_PACKAGE_VENDOR "The Velk developers")
# The address stands in for the project's own; a packager sets theirs with -DVELK_MAINTAINER=.
set(VELK_MAINTAINER "The Velk developers <velk-devel@example.org>" CACHE STRING
    "Maintainer of the Debian package: name <address>")
set(CPACK_PACKAGE_CONTACT "${VELK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop front end for the Mixminion anonymous remailer client")
# One string: a CMake list would join its parts with ";", which apt shows at each line's start.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velk composes mail messages and news posts, works out the mail-to-news\n"
    "gateway address, builds the command line of the Mixminion client and\n"
    "starts it. It manages single-use reply blocks, the client's queue and\n"
    "server directory, and wipes the files it deletes.")
# Debian ships programs without their debugging symbols.
set(CPACK_STRIP_FILES ON)
# The program knows the folder it was built to be installed to; the package must put it there.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's libraries only recommend the platform plugins, without which no window opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# xdg-open opens the client's configuration file in the desktop's editor.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils")
include(CPack)
