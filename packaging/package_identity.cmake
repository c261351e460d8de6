# What every package says of itself, the Debian one and those for Windows alike.
set(CPACK_PACKAGE_NAME asteroids)
set(CPACK_PACKAGE_VENDOR "Asteroids maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade demo of drifting asteroids and a turning ship")
