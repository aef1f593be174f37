# cmake --install puts the program in bin/ and its menu entry and icon in their freedesktop
# places; cpack -G DEB makes the velk package from the same rules.
include(GNUInstallDirs)
install(TARGETS velk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/velk.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/velk.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME velk)
set(CPACK_PACKAGE_VENDOR "Velk")
set(CPACK_PACKAGE_CONTACT "Velk developers <velk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop front end for the Mixminion anonymous remailer client")
set(CPACK_PACKAGE_DESCRIPTION
    "Velk composes mail messages and news posts, works out the mail-to-news gateway address,\n"
    "builds the command line of the Mixminion client and starts it. It manages single-use\n"
    "reply blocks, the client's queue and server directory, and wipes the files it deletes.")
# The program knows the folder it was built to be installed to; the package must put it there.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's libraries only recommend the platform plugins, without which no window opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
include(CPack)
