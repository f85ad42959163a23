# Who publishes the packages: shown in Apps & features and checked by tests/release.
set(TAVORIN_PACKAGE_VENDOR "The Tavorin developers")
# Where users reach them: the Debian package's maintainer (its copyright file and
# changelog name the same address).
set(TAVORIN_PACKAGE_CONTACT "${TAVORIN_PACKAGE_VENDOR} <tavorin@example.org>")
