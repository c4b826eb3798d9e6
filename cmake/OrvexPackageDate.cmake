# Read by cpack when it packs (CPACK_PROJECT_CONFIG_FILE): the package's
# dates. A SOURCE_DATE_EPOCH the builder set is kept; otherwise it is the
# date of the last commit of the sources (CPACK_ORVEX_SOURCE_DIR), or, in
# sources without git history (a release archive), the date the archive
# gave the changelog's template. Never the moment of packing: the same
# sources give the same package.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} OR "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(_orvex_epoch "")
  find_program(_orvex_git git)
  if(_orvex_git)
    execute_process(
      COMMAND "${_orvex_git}" -c safe.directory=* -C "${CPACK_ORVEX_SOURCE_DIR}"
              log -1 --format=%ct
      OUTPUT_VARIABLE _orvex_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
      RESULT_VARIABLE _orvex_git_failed)
    if(_orvex_git_failed)
      set(_orvex_epoch "")
    endif()
  endif()
  if(NOT _orvex_epoch MATCHES "^[0-9]+$")
    file(TIMESTAMP "${CPACK_ORVEX_SOURCE_DIR}/data/debian/changelog.in" _orvex_epoch "%s" UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${_orvex_epoch}")
endif()
