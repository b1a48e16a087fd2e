# Refuses build-time settings of the wrong shape. Included by settings.cmake; also runnable alone
# (cmake -DBS_BLOG_ADDRESS=... -P checkSettings.cmake) so that the refusal itself can be tested.
# An address is the HTTP scheme, a host and the root path; only the support address adds a query,
# which is the referral code alone (no name, no equals sign, no second parameter).
set(hostPattern "[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?")
foreach(setting BS_BLOG_ADDRESS BS_WEB_VERSION_AUTHOR_SITE_ADDRESS)
    if(NOT "${${setting}}" MATCHES "^http://${hostPattern}/$")
        message(FATAL_ERROR "${setting} must be http://host/ (got '${${setting}}')")
    endif()
endforeach()
if(NOT BS_SUPPORT_AUTHOR_ADDRESS MATCHES "^http://${hostPattern}/\\?[A-Za-z0-9._~-]+$")
    message(FATAL_ERROR
        "BS_SUPPORT_AUTHOR_ADDRESS must be http://host/?code (got '${BS_SUPPORT_AUTHOR_ADDRESS}')")
endif()
foreach(setting BS_WEB_VERSION_AUTHOR_NAME BS_MAKER_NAME)
    if("${${setting}}" MATCHES "[\"\\\\]")
        message(FATAL_ERROR "${setting} may hold neither quotes nor backslashes")
    endif()
endforeach()
