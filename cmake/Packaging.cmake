# The Debian package, built by CPack from the same install rules as `cmake --install`, so that
# the package holds exactly what an install holds. scripts/package runs it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillotrope)
set(CPACK_PACKAGE_VERSION ${QUILL_DISPLAY_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillotrope developers")
set(CPACK_PACKAGE_CONTACT "The Quillotrope developers <feedback@quillotrope.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small sound control with volume, balance and tone in one disc")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # quillotrope_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillotrope.example.org/")
# CPack puts the summary first and indents these lines.
set(CPACK_PACKAGE_DESCRIPTION "Quillotrope is one compact skinned window that stays on top of
other windows: a round sound disc whose marker sets the volume and the stereo
balance at once, sliders for treble and bass, mute, normalize and four presets,
and a tray icon that follows the mute state. It works with PulseAudio and
PipeWire desktops, and with plain ALSA.")
# The libraries the program links come from dpkg-shlibdeps. Qt loads its display plugins and
# its own translations (standard buttons and dialogs) at run time, which no library scan sees:
# they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pavucontrol-qt | pavucontrol")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
