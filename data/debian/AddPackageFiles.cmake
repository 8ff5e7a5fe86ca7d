# Run by CPack after installing into its staging tree, before packing it.
# The tree's path is whole already: DESTDIR, which CPack still has set, would
# be put in front of it a second time.
unset(ENV{DESTDIR})
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${usr}/share/doc/halvane")
  message(FATAL_ERROR "no ${usr}/share/doc/halvane in the staging tree")
endif()
file(INSTALL "${CPACK_HALVANE_CHANGELOG}" DESTINATION "${usr}/share/doc/halvane"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL "${CPACK_HALVANE_LINTIAN_OVERRIDES}" DESTINATION "${usr}/share/lintian/overrides"
     RENAME halvane FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     DIR_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
