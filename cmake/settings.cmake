# Build-time settings of the program: the three web addresses and the two names on the author page.
set(BS_BLOG_ADDRESS "http://blog.example.com/" CACHE STRING "Address opened by the blog link")
set(BS_WEB_VERSION_AUTHOR_SITE_ADDRESS "http://author.example.org/" CACHE STRING
    "Address of the web version author's site")
set(BS_SUPPORT_AUTHOR_ADDRESS "http://directory.example.net/?code" CACHE STRING
    "Address opened by the support link: a site's root with the referral code as its whole query")
set(BS_WEB_VERSION_AUTHOR_NAME "网页版作者" CACHE STRING "Name of the web version's author")
set(BS_MAKER_NAME "眨眼哨兵开发组" CACHE STRING "Name of this program's maker")
set(BS_COMPANY_NAME "Blink Sentinel developers" CACHE STRING "Maker named in the version block")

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

configure_file("${PROJECT_SOURCE_DIR}/app/appSettings.h.in"
               "${CMAKE_BINARY_DIR}/generated/appSettings.h" @ONLY)
