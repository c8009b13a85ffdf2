# The Debian package, built from an ordinary build folder with
#   cpack -G DEB
# Its files are those of `cmake --install`, under /usr.
set(CPACK_PACKAGE_NAME tavrin-spi)
set(CPACK_PACKAGE_VENDOR "ZEPRA TAVRIN-SPI")
set(CPACK_PACKAGE_CONTACT "${TAVRIN_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAVRIN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAVRIN_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "teaching program for the SPI serial bus
ZEPRA TAVRIN-SPI teaches the SPI serial bus. The learner picks a byte, an
SPI mode and a speed and watches the byte travel over the bus as logic-level
traces: the data lines, the clock SCLK, the slave select line /SS and the
instants at which each side samples. It shows one byte in each of the four
SPI modes, an assembled data packet and a full-duplex exchange between a
master and a slave, which a step-by-step view walks through one clock edge
at a time with both shift registers. Every chart can be copied, printed,
saved as a labelled picture and exported as a VCD file for waveform viewers.

The interface and the user's guide are in Hungarian. The package also holds
tavrin-spi-cli, which runs the same simulations on the command line (text,
JSON, VCD, CSV, WaveJSON), and tavrin-spi-image, which draws the charts as
PNG or SVG pictures.")
# The Qt libraries come from dpkg-shlibdeps; the fonts are loaded by file name
# for the pixel layout, and Qt's own dialogs are shown in Hungarian.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-liberation2, qt6-translations-l10n")
# The help menu hands the guide to the desktop's PDF viewer through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pdf-viewer")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
