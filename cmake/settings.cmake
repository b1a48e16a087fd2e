# Build-time settings of the program: the three web addresses and the two names on the author page.
set(BS_BLOG_ADDRESS "http://blog.example.com/" CACHE STRING "Address opened by the blog link")
set(BS_WEB_VERSION_AUTHOR_SITE_ADDRESS "http://author.example.org/" CACHE STRING
    "Address of the web version author's site")
set(BS_SUPPORT_AUTHOR_ADDRESS "http://directory.example.net/?code" CACHE STRING
    "Address opened by the support link: a site's root with the referral code as its whole query")
set(BS_WEB_VERSION_AUTHOR_NAME "网页版作者" CACHE STRING "Name of the web version's author")
set(BS_MAKER_NAME "眨眼哨兵开发组" CACHE STRING "Name of this program's maker")
set(BS_COMPANY_NAME "Blink Sentinel developers" CACHE STRING "Maker named in the version block")

include("${CMAKE_CURRENT_LIST_DIR}/checkSettings.cmake")

configure_file("${PROJECT_SOURCE_DIR}/app/appSettings.h.in"
               "${CMAKE_BINARY_DIR}/generated/appSettings.h" @ONLY)
