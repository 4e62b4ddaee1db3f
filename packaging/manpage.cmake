# Installs the manual page naming the folders of this install, which only the install knows
# (cmake --install --prefix, the package's /usr): run as part of it. The caller sets
# LV_MANPAGE_SOURCE, LV_MANPAGE_WORK (a folder of the build), LV_PRIVATE_DIR, LV_MAN_DIR and LV_VERSION.
set(LV_PROGRAM_DIR "${CMAKE_INSTALL_PREFIX}/${LV_PRIVATE_DIR}")
configure_file("${LV_MANPAGE_SOURCE}" "${LV_MANPAGE_WORK}/lorvanta.6" @ONLY)
# Compressed as Debian wants it (-n: no time stamp inside).
execute_process(COMMAND gzip -9nf "${LV_MANPAGE_WORK}/lorvanta.6" COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL "${LV_MANPAGE_WORK}/lorvanta.6.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${LV_MAN_DIR}/man6")
