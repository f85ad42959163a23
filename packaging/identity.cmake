# Who publishes the packages: shown in Apps & features and checked by tests/release.
set(TAVORIN_PACKAGE_VENDOR "The Tavorin developers")
