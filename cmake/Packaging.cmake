# "cpack -G DEB" in a build directory makes the Debian package: the
# installation of "cmake --install" below /usr.
include(GNUInstallDirs)

set(VELOKA_PAKETBETREUER "VELOKA-Entwicklung <veloka@example.org>"
    CACHE STRING "Maintainer of the Debian package: name <e-mail>")

set(CPACK_PACKAGE_NAME veloka)
set(CPACK_PACKAGE_VENDOR "VELOKA")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VELOKA_PAKETBETREUER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bicycle frame fitting for bicycle shops and frame builders")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VELOKA_PAKETBETREUER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The build keeps its debugging information; the package does not.
set(CPACK_STRIP_FILES ON)
# The libraries the programs link, and what Qt loads at run time, which no
# library link shows: Qt's German texts, the SQLite driver of the help
# viewer's search and contents, the SVG image format and icon plugins, and
# the libraries that hold the X11 and offscreen platforms and the JPEG, GIF
# and ICO readers. The platform plugins for a desktop other than X11 come
# recommended, as Qt's own packages do.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libqt6sql6-sqlite, libqt6svg6, libqt6gui6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins")
# The synopsis is the summary above; CPack indents this text below it and
# turns the empty line into " .".
set(CPACK_PACKAGE_DESCRIPTION
"VELOKA Professionell proposes a frame that fits a rider: from the body
height and seven further body measurements it computes nineteen frame
dimensions and angles for road, mountain, touring and trekking bikes. It
keeps a customer database and a frame catalogue, searches the catalogue
for fitting frames and prints result sheets. The command veloka-rechner
computes frames without a window, for scripts and batches.

VELOKA Professionell schlägt den passenden Rahmen für einen Fahrer vor:
aus der Körpergröße und sieben weiteren Körpermaßen berechnet es
neunzehn Rahmenmaße und -winkel für Rennrad, Mountain-Bike, Sport-Touren-
und Trekkingrad. Es führt eine Kundendatenbank und einen Rahmenkatalog,
sucht im Katalog passende Rahmen und druckt Ergebnisblätter. Der Befehl
veloka-rechner rechnet ohne Fenster, für Skripte und Stapel.")

# What Debian asks of every package: the copyright and licence, and the
# changelog, compressed without a time stamp.
set(_doku ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
set(_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${_changelog}
  COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/changelog > ${_changelog}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/changelog
  COMMENT "Changelog des Pakets")
add_custom_target(paketchangelog ALL DEPENDS ${_changelog})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/copyright ${_changelog} DESTINATION ${_doku})

set(CPACK_GENERATOR DEB)
include(CPack)
